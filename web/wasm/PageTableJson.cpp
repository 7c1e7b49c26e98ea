// Prints the page table as JSON, for the site's build: the site's texts, limits, tab orders and
// start page are made from it, as the desktop's are read from it.
#include <cstdio>
#include <string>
#include <string_view>

#include "model/PageTable.h"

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

std::string Box(const model::BoxRow& box) {
  return "{\"id\":" + Quoted(box.id) + ",\"caption\":" + Quoted(box.caption) +
         ",\"name\":" + Quoted(model::CaptionName(box.caption)) +
         ",\"max\":" + std::to_string(box.max) +
         ",\"float\":" + (box.type == model::ValueType::Float ? "true" : "false") + "}";
}

std::string Page(const model::PageRow& page) {
  return "{\"id\":" + Quoted(page.id) + ",\"menu\":" + Quoted(page.menu) +
         ",\"heading\":" + Quoted(page.heading) + ",\"start\":" + (page.start ? "true" : "false") +
         ",\"boxes\":" + List(page.boxes, Box) + ",\"button\":" + Quoted(page.button) +
         ",\"columns\":" + List(page.columns, Quoted) +
         ",\"tabOrder\":" + List(page.tabOrder, Quoted) +
         ",\"computes\":" + Quoted(ComputesName(page.computes)) + "}";
}

}  // namespace

int main() {
  const std::string json =
      "{\"title\":" + Quoted(model::kTitle) + ",\"pageBar\":" + Quoted(model::kPageBar) +
      ",\"words\":{\"decrease\":" + Quoted(model::kDecrease) +
      ",\"increase\":" + Quoted(model::kIncrease) + ",\"emptyCell\":" + Quoted(model::kEmptyCell) +
      "},\"info\":" + List(model::InfoLineTemplates(), Quoted) +
      ",\"pages\":" + List(model::Pages(), Page) + "}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
