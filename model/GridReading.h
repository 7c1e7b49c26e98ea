// What a screen reader is told of the points grid's cells and rows, the same on the desktop and in
// the browser.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace model {

// A cell as read: the text it shows, or "leer" for an empty one, where a reader would otherwise
// say only the column's header.
std::u16string CellReading(std::u16string_view shown);

struct HeadedCell {
  std::u16string_view header;
  std::u16string_view shown;  // what the cell shows
};

// A row as read, each column's header with its cell, in the order the columns are seen:
// "Note 1, Punkte 50  bis  48, Max. Fehler 2".
std::u16string RowReading(std::span<const HeadedCell> cells);

}  // namespace model
