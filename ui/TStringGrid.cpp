#include "ui/TStringGrid.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>

#include "model/GridReading.h"
#include "model/IntegerColumnText.h"
#include "ui/QtText.h"

namespace ui {

namespace {

QString ShownText(const QString& stored) {
  return ToQString(model::IntegerColumnDisplayText(ToU16(stored)));
}

// Draws an integer column's cells: the shown text, trailing side, one line.
class IntegerColumnDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& value, const QLocale&) const override {
    return ShownText(value.toString());
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignTrailing | Qt::AlignVCenter;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideRight;
  }
};

// The cells as a screen reader reads them: each as it is drawn, and an empty one as empty, where
// a reader would otherwise say only the column's header.
class GridModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::AccessibleTextRole || !index.isValid())
      return QStandardItemModel::data(index, role);
    const QString shown = ShownText(QStandardItemModel::data(index, Qt::DisplayRole).toString());
    return ToQString(model::CellReading(U16View(shown)));
  }
};

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(0, 0, this)) {
  setModel(model_);
  setItemDelegate(new IntegerColumnDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Cells are selected with the mouse and Shift+arrows, to be copied.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSortingEnabled(false);
  setShowGrid(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setAlternatingRowColors(false);
  setFocusPolicy(Qt::StrongFocus);
  verticalHeader()->hide();

  QHeaderView* header = horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  // A header click has nothing to do: no sorting, no column selection.
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setTextElideMode(Qt::ElideRight);
}

TStringGrid::~TStringGrid() = default;

bool TStringGrid::focusNextPrevChild(bool next) {
  const QModelIndex current = currentIndex();
  if (current.isValid()) {
    const int lastRow = model_->rowCount() - 1;
    const int lastColumn = model_->columnCount() - 1;
    const int row = verticalHeader()->visualIndex(current.row());
    const int column = horizontalHeader()->visualIndex(current.column());
    const bool atEdge = next ? (row == lastRow && column == lastColumn) : (row == 0 && column == 0);
    if (atEdge) return QWidget::focusNextPrevChild(next);
  }
  return QTableView::focusNextPrevChild(next);
}

const TIntegerColumn* TStringGrid::addIntegerColumn(const QString& header, int width) {
  const int logical = model_->columnCount();
  model_->insertColumns(logical, 1);
  model_->setHorizontalHeaderItem(logical, new QStandardItem(header));
  setColumnWidth(logical, width);
  columns_.push_back(std::unique_ptr<TIntegerColumn>(new TIntegerColumn(logical)));
  return columns_.back().get();
}

void TStringGrid::setRowCount(int rows) {
  model_->setRowCount(std::max(rows, 0));
}

int TStringGrid::rowCount() const {
  return model_->rowCount();
}

bool TStringGrid::owns(const TIntegerColumn* column, int row) const {
  if (column == nullptr || row < 0 || row >= model_->rowCount()) return false;
  const int logical = column->logicalIndex();
  return logical >= 0 && static_cast<std::size_t>(logical) < columns_.size() &&
         columns_[static_cast<std::size_t>(logical)].get() == column;
}

void TStringGrid::setCell(const TIntegerColumn* column, int row, const QString& text) {
  if (!owns(column, row)) return;
  // The model column is the logical index, so the write follows the column wherever it was
  // dragged. A screen reader reads the text as it is drawn.
  QStandardItem* item = model_->item(row, column->logicalIndex());
  if (item == nullptr) {
    item = new QStandardItem();
    item->setEditable(false);
    model_->setItem(row, column->logicalIndex(), item);
  }
  const bool changed = ShownText(item->text()) != ShownText(text);
  item->setData(text, Qt::DisplayRole);
  if (changed) announceCell(item->index());
}

void TStringGrid::announceCell(const QModelIndex& index) {
  // The view reports a changed cell only as a model change, which Qt's AT-SPI bridge passes on
  // to no one; a cell whose name changes is what a reader is told of. Told once the handler that
  // writes the cells is done: each write renews the table's cell interfaces, so a cell announced
  // earlier would be gone before the reader asks for it.
  if (!QAccessible::isActive()) return;
  if (changedCells_.empty()) {
    QMetaObject::invokeMethod(this, &TStringGrid::announceChangedCells, Qt::QueuedConnection);
  }
  changedCells_.emplace_back(index);
}

void TStringGrid::announceChangedCells() {
  const std::vector<QPersistentModelIndex> changed = std::move(changedCells_);
  changedCells_.clear();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  if (cells == nullptr) return;
  for (const QPersistentModelIndex& index : changed) {
    if (!index.isValid()) continue;
    if (QAccessibleInterface* cell = cells->cellAt(index.row(), index.column())) {
      QAccessibleEvent event(cell, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
}

QString TStringGrid::cell(const TIntegerColumn* column, int row) const {
  if (!owns(column, row)) return {};
  const QStandardItem* item = model_->item(row, column->logicalIndex());
  return item == nullptr ? QString() : item->text();
}

QString TStringGrid::shownText(const TIntegerColumn* column, int row) const {
  return ShownText(cell(column, row));
}

QString TStringGrid::rowReading(int row) const {
  if (row < 0 || row >= model_->rowCount()) return {};
  const QHeaderView* columns = horizontalHeader();
  // Held here, so that the views into them stay valid until the row is composed.
  QStringList headers;
  QStringList shown;
  for (int visual = 0; visual < model_->columnCount(); ++visual) {
    const int logical = columns->logicalIndex(visual);
    headers << model_->headerData(logical, Qt::Horizontal).toString();
    shown << model_->index(row, logical).data(Qt::DisplayRole).toString();
    shown.last() = ShownText(shown.last());
  }
  std::vector<model::HeadedCell> cells;
  for (qsizetype i = 0; i < headers.size(); ++i)
    cells.push_back({U16View(headers[i]), U16View(shown[i])});
  return ToQString(model::RowReading(cells));
}

QString TStringGrid::copiedText() const {
  const QHeaderView* columns = horizontalHeader();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  const bool whole = selected.isEmpty();
  // The rectangle around the selection, in the order the user sees.
  int firstRow = 0;
  int lastRow = model_->rowCount() - 1;
  int firstColumn = 0;
  int lastColumn = model_->columnCount() - 1;
  if (!whole) {
    firstRow = firstColumn = std::numeric_limits<int>::max();
    lastRow = lastColumn = -1;
    for (const QModelIndex& index : selected) {
      const int row = verticalHeader()->visualIndex(index.row());
      const int column = columns->visualIndex(index.column());
      firstRow = std::min(firstRow, row);
      lastRow = std::max(lastRow, row);
      firstColumn = std::min(firstColumn, column);
      lastColumn = std::max(lastColumn, column);
    }
  }
  QStringList lines;
  const auto line = [&](auto textAt) {
    QStringList cells;
    for (int column = firstColumn; column <= lastColumn; ++column)
      cells << textAt(columns->logicalIndex(column));
    lines << cells.join(QChar(u'\t'));
  };
  if (whole) {
    line([this](int logical) { return model_->headerData(logical, Qt::Horizontal).toString(); });
  }
  for (int visualRow = firstRow; visualRow <= lastRow; ++visualRow) {
    const int row = verticalHeader()->logicalIndex(visualRow);
    line([&](int logical) {
      const QModelIndex index = model_->index(row, logical);
      if (!whole && !selectionModel()->isSelected(index)) return QString();
      return ShownText(index.data(Qt::DisplayRole).toString());
    });
  }
  return lines.join(QChar(u'\n'));
}

void TStringGrid::copy() const {
  QGuiApplication::clipboard()->setText(copiedText());
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  // The item view would copy the current cell's stored text only.
  if (event->matches(QKeySequence::Copy)) {
    copy();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("Kopieren"), this, &TStringGrid::copy);
  copyAction->setShortcut(QKeySequence::Copy);
  menu.exec(event->globalPos());
}

}  // namespace ui
