#pragma once

#include <QPersistentModelIndex>
#include <QTableView>
#include <memory>
#include <vector>

class QStandardItemModel;

namespace ui {

// A column of a TStringGrid, addressed by what it is, not by where the user dragged it.
class TIntegerColumn {
 public:
  int logicalIndex() const { return logicalIndex_; }

 private:
  friend class TStringGrid;
  explicit TIntegerColumn(int logicalIndex) : logicalIndex_(logicalIndex) {}
  int logicalIndex_;
};

// A read-only grid of text cells with a header row: columns can be resized and moved by dragging
// the header, lines run between rows and columns, a clicked cell becomes current. Cells of integer
// columns are drawn by IntegerColumnDisplayText, right-aligned on one line, elided at the end.
class TStringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TStringGrid(QWidget* parent = nullptr);
  ~TStringGrid() override;

  // The grid owns its columns; the pointer stays valid for the grid's life.
  const TIntegerColumn* addIntegerColumn(const QString& header, int width);
  void setRowCount(int rows);
  int rowCount() const;

  void setCell(const TIntegerColumn* column, int row, const QString& text);
  QString cell(const TIntegerColumn* column, int row) const;       // the stored text
  QString shownText(const TIntegerColumn* column, int row) const;  // what is drawn
  // A row as a screen reader would read it cell by cell, in the columns' shown order: each
  // header with its cell, "Note 1, Punkte 50  bis  48, Max. Fehler 2".
  QString rowReading(int row) const;

  // What Ctrl+C and "Kopieren" put on the clipboard: the selected cells, or the whole table with
  // its header row when nothing is selected; texts as drawn, in the columns' shown order, tab
  // between cells and a line break between rows, so a spreadsheet takes it cell for cell.
  QString copiedText() const;
  void copy() const;

 protected:
  // Tab walks the cells, then leaves the grid after the last cell (Shift+Tab before the first), so
  // the keyboard can still reach the controls around it.
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Whether `column` is one of this grid's columns and `row` exists.
  bool owns(const TIntegerColumn* column, int row) const;
  // Tells assistive technology that the cell at `index` reads differently now.
  void announceCell(const QModelIndex& index);
  void announceChangedCells();

  QStandardItemModel* model_;
  std::vector<std::unique_ptr<TIntegerColumn>> columns_;
  std::vector<QPersistentModelIndex> changedCells_;  // to be announced
};

}  // namespace ui
