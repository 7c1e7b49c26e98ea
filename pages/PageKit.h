// Small helpers the pages share: heading style and keyboard focus.
#pragma once

#include <QWidget>
#include <initializer_list>

#include "ui/Align.h"
#include "ui/Design.h"
#include "ui/TLabel.h"
#include "ui/TLayout.h"
#include "ui/TSpinBox.h"

namespace pages {

// A heading drawn in the style its design names.
inline void ApplyFontStyle(ui::TLabel* label, ui::FontStyle style) {
  if (style == ui::FontStyle::Bold) label->setHeadingStyle();
}

// Tab visits `controls` of `page` in this order, starting with the first.
inline void SetFocusChain(ui::TLayout* page, std::initializer_list<QWidget*> controls) {
  if (controls.size() > 0) page->setFirstTabStop(*controls.begin());
  QWidget* previous = nullptr;
  // A number box goes in as a whole, with its text field as focus proxy.
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace pages
