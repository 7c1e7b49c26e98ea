#include "ui/Design.h"

#include <stdexcept>
#include <utility>

namespace ui {

PropertyOverride PropertyOverride::Top(std::string control, qreal top) {
  return {std::move(control), Property::Top, top};
}

PropertyOverride PropertyOverride::Font(std::string control, ui::FontStyle style) {
  return {std::move(control), Property::FontStyle, style};
}

Design::Design(std::string formClass) : formClass_(std::move(formClass)) {}

void Design::addControl(std::string name, const ControlDesign& control) {
  controls_.insert_or_assign(std::move(name), control);
}

bool Design::hasControl(std::string_view name) const {
  return controls_.contains(name);
}

const ControlDesign& Design::control(std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) {
    throw std::out_of_range(formClass_ + " has no control named " + std::string(name));
  }
  return found->second;
}

std::string Design::storedViewName(std::string_view viewName) const {
  return formClass_ + "_" + std::string(viewName);
}

void Design::addView(std::string_view viewName, std::vector<PropertyOverride> overrides) {
  views_.insert_or_assign(storedViewName(viewName), std::move(overrides));
}

bool Design::hasView(std::string_view viewName) const {
  return views_.contains(storedViewName(viewName));
}

Design Design::Load(std::span<const std::string_view> deviceOrder) const {
  Design loaded(formClass_);
  loaded.controls_ = controls_;
  for (const std::string_view viewName : deviceOrder) {
    const auto view = views_.find(storedViewName(viewName));
    if (view == views_.end()) continue;
    for (const PropertyOverride& change : view->second) loaded.apply(change);
    loaded.appliedView_ = view->first;
    break;
  }
  return loaded;
}

void Design::apply(const PropertyOverride& change) {
  const auto found = controls_.find(change.control);
  if (found == controls_.end()) return;
  ControlDesign& target = found->second;
  switch (change.property) {
    case Property::Top:
      if (const qreal* top = std::get_if<qreal>(&change.value)) target.placement.top = *top;
      break;
    case Property::FontStyle:
      if (const FontStyle* style = std::get_if<FontStyle>(&change.value)) target.fontStyle = *style;
      break;
  }
}

std::span<const std::string_view> DesktopViewOrder() {
  static constexpr std::string_view order[] = {"Windows"};
  return order;
}

}  // namespace ui
