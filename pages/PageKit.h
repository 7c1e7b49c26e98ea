// Small helpers the pages share: heading style, keyboard focus, and the page table's texts and
// limits on the widgets.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "model/PageTable.h"

#include "ui/Align.h"
#include "ui/Design.h"
#include "ui/QtText.h"
#include "ui/TLabel.h"
#include "ui/TLayout.h"
#include "ui/TSpinBox.h"

namespace pages {

// A heading drawn in the style its design names.
inline void ApplyFontStyle(ui::TLabel* label, ui::FontStyle style) {
  if (style == ui::FontStyle::Bold) label->setHeadingStyle();
}

// A text of the page table.
inline QString Text(std::string_view text) {
  return ui::FromUtf8(text);
}

// BOX's limit and number type on WIDGET.
inline void ApplyBox(ui::TSpinBox* widget, const model::BoxRow& box) {
  widget->setMax(box.max);
  widget->setValueType(box.type);
}

// Tab visits the controls in the page table's order: ORDER names them, CONTROLS gives each name
// its widget.
inline void SetFocusChain(ui::TLayout* page, std::span<const std::string_view> order,
                          std::initializer_list<std::pair<std::string_view, QWidget*>> controls) {
  QWidget* previous = nullptr;
  for (std::string_view name : order) {
    QWidget* control = nullptr;
    for (const auto& [id, widget] : controls)
      if (id == name) control = widget;
    // The table names a control this page does not have: a fault of the program.
    if (!control) std::abort();
    if (previous)
      QWidget::setTabOrder(previous, control);
    else
      page->setFirstTabStop(control);
    previous = control;
  }
}

}  // namespace pages
