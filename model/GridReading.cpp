#include "model/GridReading.h"

#include "model/PageTable.h"

namespace model {

namespace {

// The empty cell's word is plain ASCII, so each of its bytes is one UTF-16 unit.
constexpr bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
static_assert(IsAscii(kEmptyCell));

}  // namespace

std::u16string CellReading(std::u16string_view shown) {
  if (!shown.empty()) return std::u16string(shown);
  return std::u16string(kEmptyCell.begin(), kEmptyCell.end());
}

std::u16string RowReading(std::span<const HeadedCell> cells) {
  std::u16string reading;
  for (const HeadedCell& cell : cells) {
    if (!reading.empty()) reading += u", ";
    reading += cell.header;
    reading += u' ';
    reading += CellReading(cell.shown);
  }
  return reading;
}

}  // namespace model
