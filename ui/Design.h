// A form's design: how each named control sits and looks, plus named views that override single
// properties of it for a kind of device.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/Align.h"

namespace ui {

enum class FontStyle { Regular, Bold };

struct ControlDesign {
  Placement placement;
  FontStyle fontStyle = FontStyle::Regular;
};

// The properties a view may override.
enum class Property { Top, FontStyle };

// One overridden property of one named control. A value of the wrong kind for the property, or a
// control the base design does not have, is ignored: a view can change a design, not extend it.
struct PropertyOverride {
  std::string control;
  Property property;
  std::variant<qreal, ui::FontStyle> value;

  static PropertyOverride Top(std::string control, qreal top);
  static PropertyOverride Font(std::string control, ui::FontStyle style);
};

class Design {
 public:
  explicit Design(std::string formClass);

  const std::string& formClass() const { return formClass_; }

  // Base design, in creation order.
  void addControl(std::string name, const ControlDesign& control);
  bool hasControl(std::string_view name) const;
  // The control's design. A name the design does not have is a mistake in the form's code, and
  // a default placement would hide it: it throws std::out_of_range, naming the control.
  const ControlDesign& control(std::string_view name) const;

  // Stores a view under the form's class name, "_" and `viewName`; it holds only what it overrides.
  void addView(std::string_view viewName, std::vector<PropertyOverride> overrides);
  bool hasView(std::string_view viewName) const;
  std::string storedViewName(std::string_view viewName) const;

  // The base design with the first view of `deviceOrder` that exists applied on top; without one,
  // the base design alone. The result has no views left, and names the view it applied.
  Design Load(std::span<const std::string_view> deviceOrder) const;
  // Stored name of the view Load applied ("TZensomat_Windows"), or empty.
  const std::string& appliedView() const { return appliedView_; }

 private:
  void apply(const PropertyOverride& change);

  std::string formClass_;
  std::map<std::string, ControlDesign, std::less<>> controls_;
  std::map<std::string, std::vector<PropertyOverride>, std::less<>> views_;
  std::string appliedView_;
};

// The views a Windows desktop looks for, first match wins.
std::span<const std::string_view> DesktopViewOrder();

}  // namespace ui
