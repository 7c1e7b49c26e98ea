// The pages as both editions show them: each page's id, menu text, heading, boxes with their
// captions, limits and types, its button, its tab order and when it computes; the widgets' own
// words; the info page's lines. The desktop's page units and the site's build read this table,
// so a text or a limit stands here once. Texts are UTF-8, exactly as drawn (blanks included).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/NumberBoxModel.h"

namespace model {

// What makes a page compute its result.
enum class Computes {
  Button,          // only its button
  ButtonOrChange,  // its button, and each change of a box
  Change,          // each change of a box; the page has no button
  Never,           // the page shows no result
};

struct BoxRow {
  // Names the box within its page, as the site names it ("zensomat-maximum").
  std::string_view id;
  // As drawn above the box. A leading blank is drawn but is not part of the box's name.
  std::string_view caption;
  int max;
  ValueType type;
};

struct PageRow {
  std::string_view id;
  // The text of its menu button; the site may break it where its button is narrow.
  std::string_view menu;
  // The bold line at the top; empty where the page has none.
  std::string_view heading;
  // Shown at the start, its menu button latched: one page has it.
  bool start;
  std::span<const BoxRow> boxes;
  // Empty where the page has no button.
  std::string_view button;
  // The grid's column headings; empty where the page has no grid.
  std::span<const std::string_view> columns;
  // The keyboard's order of the page's controls: box ids, "button" and "grid".
  std::span<const std::string_view> tabOrder;
  Computes computes;
};

// The menu bar's pages, left to right.
std::span<const PageRow> Pages();
// The page with ID; the program's own ids only.
const PageRow& Page(std::string_view id);
// The box with ID on PAGE.
const BoxRow& Box(const PageRow& page, std::string_view id);
// CAPTION without its leading blank: the box's name for a screen reader.
std::string_view CaptionName(std::string_view caption);

// The program's name, the window's title, and the name of the page bar.
inline constexpr std::string_view kTitle = "Zensomat";
inline constexpr std::string_view kPageBar = "Seiten";

// The number box's step buttons and the grid's empty cell, as a screen reader names them.
inline constexpr std::string_view kDecrease = "Verringern";
inline constexpr std::string_view kIncrease = "Erhöhen";
inline constexpr std::string_view kEmptyCell = "leer";

// Who made this build, as the info page names it.
struct InfoSettings {
  std::string_view author, year, schoolClass, school, town, website;
};
// The info page's lines, an empty string for an empty line, filled in from SETTINGS.
std::span<const std::string_view> InfoLineTemplates();
std::string InfoLine(std::string_view line, const InfoSettings& settings);

}  // namespace model
