#pragma once

#include <span>
#include <string_view>

#include "ui/Design.h"
#include "ui/TForm.h"
#include "ui/TLayout.h"

class QObject;
namespace ui {
class TButton;
class TLabel;
class TPanel;
class TSpinBox;
}  // namespace ui

// The grade calculator: points and maximum in, percent line and grade line out on "Berechnen".
class TZensomat : public ui::TForm {
  Q_OBJECT
 public:
  // Builds the page from its design with the first view of `viewOrder` that the design has.
  explicit TZensomat(std::span<const std::string_view> viewOrder = ui::DesktopViewOrder());

  // The base design and its views, before any view is applied.
  static ui::Design PageDesign();

  ui::TButton* Button1 = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TPanel* Panel1 = nullptr;
  ui::TPanel* Panel2 = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TPanel* Panel3 = nullptr;
  ui::TSpinBox* SpinBox2 = nullptr;
  ui::TLabel* Label3 = nullptr;
  ui::TSpinBox* SpinBox1 = nullptr;
  ui::TPanel* Panel4 = nullptr;
  ui::TLabel* Label4 = nullptr;
  ui::TLayout* Layout1 = nullptr;
  ui::TLabel* LabelÜberschrift = nullptr;

  void Button1Click(QObject* Sender);
};

inline TZensomat* Zensomat = nullptr;
