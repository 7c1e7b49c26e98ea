/*
 * Pins how grid cells and rows are turned into reading text: empty cells become a word, and
 * header-cell pairs are joined in the order given.
 */
#include "model/GridReading.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CellReading, EmptyIsReadAsLeerAndEveryOtherTextAsShown) {
  EXPECT_EQ(model::CellReading(u""), u"leer");
  EXPECT_EQ(model::CellReading(u"0"), u"0");
  EXPECT_EQ(model::CellReading(u"50  bis  48"), u"50  bis  48");
  // Only the empty string is replaced: a single blank counts as text and comes back unchanged.
  EXPECT_EQ(model::CellReading(u" "), u" ");
}

TEST(RowReading, EachHeaderWithItsCellInTheGivenOrder) {
  const std::vector<model::HeadedCell> first = {
      {u"Note", u"1"}, {u"Punkte", u"50  bis  48"}, {u"Max. Fehler", u"2"}};
  EXPECT_EQ(model::RowReading(first), u"Note 1, Punkte 50  bis  48, Max. Fehler 2");
  const std::vector<model::HeadedCell> moved = {{u"Max. Fehler", u""}, {u"Note", u"6"}};
  EXPECT_EQ(model::RowReading(moved), u"Max. Fehler leer, Note 6");
  EXPECT_EQ(model::RowReading({}), u"");
}

}  // namespace
