#include "model/PageTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace model {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kMaximumCaption = " Maximale Punktzahl in Test";

constexpr std::array kZensomatBoxes{
    BoxRow{"zensomat-maximum", kMaximumCaption, 10000, ValueType::Integer},
    BoxRow{"zensomat-points", " Menge an Punkte die du hast", 10000, ValueType::Float},
};
// "Berechnen" first, then the maximum, then the points, though the boxes stand above the button.
constexpr std::array kZensomatTabs{"button"sv, "zensomat-maximum"sv, "zensomat-points"sv};

constexpr std::array kTableBoxes{
    BoxRow{"punktetabelle-maximum", kMaximumCaption, 100, ValueType::Integer},
};
constexpr std::array kTableColumns{"Note"sv, "Punkte"sv, "Max. Fehler"sv};
constexpr std::array kTableTabs{"grid"sv, "punktetabelle-maximum"sv, "button"sv};

// From grade 1 to grade 6, as they stand.
constexpr std::array kAverageBoxes{
    BoxRow{"durchschnitt-1", "Wie viele einsen gibt es", 10000, ValueType::Integer},
    BoxRow{"durchschnitt-2", "Wie viele zweien gibt es", 10000, ValueType::Integer},
    BoxRow{"durchschnitt-3", "Wie viele dreien gibt es", 10000, ValueType::Integer},
    BoxRow{"durchschnitt-4", "Wie viele vieren gibt es", 10000, ValueType::Integer},
    BoxRow{"durchschnitt-5", "Wie viele fünfen gibt es", 10000, ValueType::Integer},
    BoxRow{"durchschnitt-6", "Wie viele sechsen gibt es", 10000, ValueType::Integer},
};
constexpr std::array kAverageTabs{"durchschnitt-6"sv, "durchschnitt-5"sv, "durchschnitt-2"sv,
                                  "durchschnitt-4"sv, "durchschnitt-3"sv, "durchschnitt-1"sv};

constexpr std::array kPages{
    PageRow{"zensomat",
            "Zensomat",
            "Notenberechner",
            false,
            kZensomatBoxes,
            "Berechnen",
            {},
            kZensomatTabs,
            Computes::Button},
    PageRow{"punktetabelle", "Punktetabelle", "Punktetabelle", true, kTableBoxes, "Berechnen",
            kTableColumns, kTableTabs, Computes::ButtonOrChange},
    PageRow{"durchschnitt",
            "Durchschnitt",
            "Durchschnittberechner",
            false,
            kAverageBoxes,
            {},
            {},
            kAverageTabs,
            Computes::Change},
    PageRow{"info", "Info", {}, false, {}, {}, {}, {}, Computes::Never},
};

constexpr std::array kInfoLines{
    "Entwickelt von {author}"sv,
    ""sv,
    "({year}, {class}, {school}, {town})"sv,
    ""sv,
    "Ihr wollt mehr coole Programme und Ähnliches, dann besucht doch mal meine Website:"sv,
    "{website}"sv,
    ""sv,
};

constexpr bool OneStartPage() {
  return std::count_if(kPages.begin(), kPages.end(), [](const PageRow& p) { return p.start; }) == 1;
}
static_assert(OneStartPage(), "one start page");

}  // namespace

std::span<const PageRow> Pages() {
  return kPages;
}

const PageRow& Page(std::string_view id) {
  for (const PageRow& page : kPages)
    if (page.id == id) return page;
  // Only the program asks, with its own ids: another id is a fault of the program.
  std::abort();
}

const BoxRow& Box(const PageRow& page, std::string_view id) {
  for (const BoxRow& box : page.boxes)
    if (box.id == id) return box;
  std::abort();
}

std::string_view CaptionName(std::string_view caption) {
  if (caption.starts_with(' ')) caption.remove_prefix(1);
  return caption;
}

std::span<const std::string_view> InfoLineTemplates() {
  return kInfoLines;
}

std::string InfoLine(std::string_view line, const InfoSettings& settings) {
  const std::pair<std::string_view, std::string_view> fields[] = {
      {"{author}", settings.author}, {"{year}", settings.year}, {"{class}", settings.schoolClass},
      {"{school}", settings.school}, {"{town}", settings.town}, {"{website}", settings.website},
  };
  std::string out;
  // One pass over the template, so a setting that itself reads "{town}" stays as it is.
  while (!line.empty()) {
    bool replaced = false;
    for (const auto& [name, value] : fields) {
      if (line.starts_with(name)) {
        out += value;
        line.remove_prefix(name.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      out += line.front();
      line.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace model
