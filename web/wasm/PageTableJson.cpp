// Prints the page table as JSON, for the site's build: the site's texts, limits, tab orders and
// start page are made from it, as the desktop's are read from it. With them what each page shows
// before anything is computed (each box's text, the grid's cells), so that the page can be shown
// before the rules have reached the browser, in the words the rules give.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/GridReading.h"
#include "model/IntegerColumnText.h"
#include "model/NumberBoxModel.h"
#include "model/PageTable.h"
#include "rules/PointsTable.h"
#include "rules/Startup.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A number as JavaScript's String() writes the whole numbers a box starts with.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

template <typename Range, typename Each>
std::string List(const Range& range, Each each) {
  std::string out = "[";
  for (const auto& item : range) {
    if (out.size() > 1) out += ",";
    out += each(item);
  }
  return out + "]";
}

const char* ComputesName(model::Computes computes) {
  switch (computes) {
    case model::Computes::Button:
      return "button";
    case model::Computes::ButtonOrChange:
      return "buttonOrChange";
    case model::Computes::Change:
      return "change";
    case model::Computes::Never:
      break;
  }
  return "never";
}

// A box as the page starts with it: its text and value.
std::string Box(const model::BoxRow& box) {
  model::NumberBoxModel start;
  start.setMax(box.max);
  start.setValueType(box.type);
  return "{\"id\":" + Quoted(box.id) + ",\"caption\":" + Quoted(box.caption) +
         ",\"name\":" + Quoted(model::CaptionName(box.caption)) +
         ",\"max\":" + std::to_string(box.max) +
         ",\"float\":" + (box.type == model::ValueType::Float ? "true" : "false") +
         ",\"start\":{\"text\":" + Quoted(Utf8(start.text())) +
         ",\"value\":" + Number(start.value()) + ",\"min\":" + Number(start.min()) +
         ",\"max\":" + Number(start.max()) + "}}";
}

// The grid's cells as the page is created: the grades in the first column, the others empty.
// Each cell as [stored, shown, read].
std::string StartCells(const model::PageRow& page) {
  if (page.columns.empty()) return "[]";
  std::string rows = "[";
  for (int row = 0; row < 6; ++row) {
    if (row > 0) rows += ",";
    rows += "[";
    for (std::size_t column = 0; column < page.columns.size(); ++column) {
      const std::u16string stored = column == 0 ? rules::GradeText(row) : std::u16string();
      const std::u16string shown = model::IntegerColumnDisplayText(stored);
      if (column > 0) rows += ",";
      rows += "[" + Quoted(Utf8(stored)) + "," + Quoted(Utf8(shown)) + "," +
              Quoted(Utf8(model::CellReading(shown))) + "]";
    }
    rows += "]";
  }
  return rows + "]";
}

std::string Page(const model::PageRow& page) {
  return "{\"id\":" + Quoted(page.id) + ",\"menu\":" + Quoted(page.menu) +
         ",\"heading\":" + Quoted(page.heading) + ",\"start\":" + (page.start ? "true" : "false") +
         ",\"boxes\":" + List(page.boxes, Box) + ",\"button\":" + Quoted(page.button) +
         ",\"columns\":" + List(page.columns, Quoted) +
         ",\"tabOrder\":" + List(page.tabOrder, Quoted) +
         ",\"computes\":" + Quoted(ComputesName(page.computes)) +
         ",\"startCells\":" + StartCells(page) + "}";
}

}  // namespace

int main() {
  // The first texts carry no separator; a German browser's, all the same.
  rules::InitNumberEnvironment(u',', u'.');
  const std::string json =
      "{\"title\":" + Quoted(model::kTitle) + ",\"pageBar\":" + Quoted(model::kPageBar) +
      ",\"words\":{\"decrease\":" + Quoted(model::kDecrease) +
      ",\"increase\":" + Quoted(model::kIncrease) + ",\"emptyCell\":" + Quoted(model::kEmptyCell) +
      "},\"info\":" + List(model::InfoLineTemplates(), Quoted) +
      ",\"pages\":" + List(model::Pages(), Page) + "}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
