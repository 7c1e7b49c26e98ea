// The rules and the number box for the browser pages, as a C interface of plain numbers. Texts
// cross in one UTF-16 exchange buffer: the page writes a text there and passes its length; a
// function that gives texts writes them there, one after another with a line feed between, and
// returns their length in units. No rule is repeated in JavaScript.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/GridReading.h"
#include "model/IntegerColumnText.h"
#include "model/NumberBoxModel.h"
#include "rules/Average.h"
#include "rules/Grade.h"
#include "rules/Numbers.h"
#include "rules/PointsTable.h"
#include "rules/Startup.h"

#define ZW_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// A whole box text fits, with room for the points table's eleven texts.
constexpr std::size_t kBufferUnits = model::NumberBoxModel::kMaxTextLength + 1;
char16_t exchange[kBufferUnits];

std::u16string_view Input(std::uint32_t length) {
  return {exchange, std::min<std::size_t>(length, kBufferUnits)};
}

// Writes the texts with a line feed between; cut at the buffer's end (no text comes near it).
std::uint32_t Output(std::initializer_list<std::u16string_view> texts) {
  std::size_t used = 0;
  bool first = true;
  for (std::u16string_view text : texts) {
    if (!first && used < kBufferUnits) exchange[used++] = u'\n';
    first = false;
    const std::size_t room = std::min(text.size(), kBufferUnits - used);
    std::copy_n(text.data(), room, exchange + used);
    used += room;
  }
  return static_cast<std::uint32_t>(used);
}

// The pages' boxes, by handle; a page makes its boxes once and keeps them.
std::vector<std::unique_ptr<model::NumberBoxModel>> boxes;

model::NumberBoxModel* Box(std::uint32_t handle) {
  return handle < boxes.size() ? boxes[handle].get() : nullptr;
}

}  // namespace

ZW_EXPORT(zw_buffer) char16_t* zw_buffer() {
  return exchange;
}
ZW_EXPORT(zw_buffer_units) std::uint32_t zw_buffer_units() {
  return kBufferUnits;
}

// The separators of the browser's language, before anything is read or shown.
ZW_EXPORT(zw_init) void zw_init(std::uint32_t decimalSeparator, std::uint32_t thousandSeparator) {
  rules::InitNumberEnvironment(static_cast<char16_t>(decimalSeparator),
                               static_cast<char16_t>(thousandSeparator));
}

// Percent line, then grade line.
ZW_EXPORT(zw_grade) std::uint32_t zw_grade(double points, double maximum) {
  const rules::GradeLines lines = rules::CalculateGrade(points, maximum);
  return Output({lines.percentLine, lines.gradeLine});
}

// The six range texts of grades 1 to 6, then the five allowance texts of grades 1 to 5.
ZW_EXPORT(zw_points_table) std::uint32_t zw_points_table(double maximum) {
  const rules::PointsTable table = rules::CalculatePointsTable(maximum);
  const auto& r = table.rangeTexts;
  const auto& a = table.allowanceTexts;
  return Output({r[0], r[1], r[2], r[3], r[4], r[5], a[0], a[1], a[2], a[3], a[4]});
}

ZW_EXPORT(zw_grade_text) std::uint32_t zw_grade_text(std::int32_t row) {
  return Output({rules::GradeText(row)});
}

// What an integer column shows for the stored text in the buffer.
ZW_EXPORT(zw_column_text) std::uint32_t zw_column_text(std::uint32_t length) {
  const std::u16string shown = model::IntegerColumnDisplayText(Input(length));
  return Output({shown});
}

// What a reader is told of a cell that shows the text in the buffer.
ZW_EXPORT(zw_cell_reading) std::uint32_t zw_cell_reading(std::uint32_t length) {
  const std::u16string reading = model::CellReading(Input(length));
  return Output({reading});
}

// A row as read, from the buffer's header and shown text of each column, in the order seen, each
// text on a line of its own.
ZW_EXPORT(zw_row_reading) std::uint32_t zw_row_reading(std::uint32_t length) {
  const std::u16string_view input = Input(length);
  std::vector<std::u16string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find(u'\n', start);
    lines.push_back(input.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  std::vector<model::HeadedCell> cells;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) cells.push_back({lines[i], lines[i + 1]});
  const std::u16string reading = model::RowReading(cells);
  return Output({reading});
}

ZW_EXPORT(zw_average)
std::uint32_t zw_average(double ones, double twos, double threes, double fours, double fives,
                         double sixes) {
  return Output({rules::CalculateAverage(ones, twos, threes, fours, fives, sixes)});
}

ZW_EXPORT(zw_general_text) std::uint32_t zw_general_text(double x) {
  return Output({rules::FloatToGeneralText(x)});
}
ZW_EXPORT(zw_fixed_text) std::uint32_t zw_fixed_text(double x, std::int32_t decimals) {
  return Output({rules::FloatToFixedText(x, decimals)});
}

// The number in the buffer read in the locale's notation; NaN when it is not one.
ZW_EXPORT(zw_parse) double zw_parse(std::uint32_t length) {
  return rules::ParseLocaleNumber(Input(length)).value_or(__builtin_nan(""));
}

// A new box with every default; its handle.
ZW_EXPORT(zw_box_new) std::uint32_t zw_box_new() {
  boxes.push_back(std::make_unique<model::NumberBoxModel>());
  return static_cast<std::uint32_t>(boxes.size() - 1);
}
ZW_EXPORT(zw_box_set_min) void zw_box_set_min(std::uint32_t box, double min) {
  if (auto* b = Box(box)) b->setMin(min);
}
ZW_EXPORT(zw_box_set_max) void zw_box_set_max(std::uint32_t box, double max) {
  if (auto* b = Box(box)) b->setMax(max);
}
ZW_EXPORT(zw_box_set_increment) void zw_box_set_increment(std::uint32_t box, double increment) {
  if (auto* b = Box(box)) b->setIncrement(increment);
}
ZW_EXPORT(zw_box_set_decimal_digits) void zw_box_set_decimal_digits(std::uint32_t box, int digits) {
  if (auto* b = Box(box)) b->setDecimalDigits(digits);
}
// 0 Integer, 1 Float.
ZW_EXPORT(zw_box_set_float) void zw_box_set_float(std::uint32_t box, int isFloat) {
  if (auto* b = Box(box))
    b->setValueType(isFloat ? model::ValueType::Float : model::ValueType::Integer);
}
ZW_EXPORT(zw_box_value) double zw_box_value(std::uint32_t box) {
  const auto* b = Box(box);
  return b ? b->value() : 0;
}
ZW_EXPORT(zw_box_min) double zw_box_min(std::uint32_t box) {
  const auto* b = Box(box);
  return b ? b->min() : 0;
}
ZW_EXPORT(zw_box_max) double zw_box_max(std::uint32_t box) {
  const auto* b = Box(box);
  return b ? b->max() : 0;
}
// What the box shows.
ZW_EXPORT(zw_box_text) std::uint32_t zw_box_text(std::uint32_t box) {
  const auto* b = Box(box);
  return b ? Output({b->text()}) : 0;
}
// Keeps only what the box's typing filter lets in, of the text in the buffer.
ZW_EXPORT(zw_box_filter) std::uint32_t zw_box_filter(std::uint32_t box, std::uint32_t length) {
  const auto* b = Box(box);
  if (!b) return 0;
  const std::u16string kept = b->filter(Input(length));
  return Output({kept});
}
// The user's text, from the buffer, already filtered.
ZW_EXPORT(zw_box_edit) void zw_box_edit(std::uint32_t box, std::uint32_t length) {
  if (auto* b = Box(box)) b->edit(Input(length));
}
// 1 when the box sends its change notification.
ZW_EXPORT(zw_box_commit) int zw_box_commit(std::uint32_t box) {
  auto* b = Box(box);
  return b && b->commit() ? 1 : 0;
}
ZW_EXPORT(zw_box_cancel) void zw_box_cancel(std::uint32_t box) {
  if (auto* b = Box(box)) b->cancelEdit();
}
ZW_EXPORT(zw_box_step) int zw_box_step(std::uint32_t box, int direction) {
  auto* b = Box(box);
  return b && b->step(direction) ? 1 : 0;
}
