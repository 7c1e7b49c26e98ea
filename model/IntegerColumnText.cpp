#include "model/IntegerColumnText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/Numbers.h"

namespace model {

namespace {

// An optional sign and digits only, within the int64 range.
std::optional<std::int64_t> WholeNumber(std::u16string_view text) {
  std::size_t start = 0;
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) start = 1;
  if (start == text.size()) return std::nullopt;
  std::string ascii;
  ascii.reserve(text.size());
  if (text[0] == u'-') ascii.push_back('-');
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    ascii.push_back(static_cast<char>(text[i]));
  }
  std::int64_t n = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), n);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return n;
}

}  // namespace

std::u16string IntegerColumnDisplayText(std::u16string_view stored) {
  if (stored.empty()) return {};
  if (auto whole = WholeNumber(rules::NormalizeLocaleNumberText(stored))) {
    return rules::Int64ToText(*whole);
  }
  // Digit strings beyond int64 land here too and are shown by magnitude like any number, as long
  // as a whole-number column can hold them.
  if (auto number = rules::ParseLocaleNumber(stored);
      number && std::fabs(*number) < rules::Int64Limit) {
    return rules::FloatToFixedText(*number, 0);
  }
  return std::u16string(stored);
}

}  // namespace model
