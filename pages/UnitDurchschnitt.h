#pragma once

#include <span>
#include <string_view>

#include "ui/Design.h"
#include "ui/TForm.h"
#include "ui/TLayout.h"

class QObject;
namespace ui {
class TLabel;
class TPanel;
class TSpinBox;
}  // namespace ui

// The grade average: how often each grade 1 to 6 occurs in, the average out on every change.
class TDurchschnittBerechner : public ui::TForm {
  Q_OBJECT
 public:
  explicit TDurchschnittBerechner(
      std::span<const std::string_view> viewOrder = ui::DesktopViewOrder());

  static ui::Design PageDesign();

  ui::TPanel* Panel3 = nullptr;
  ui::TSpinBox* SpinBox1Durchschnitt = nullptr;
  ui::TLabel* Label3 = nullptr;
  ui::TPanel* Panel1 = nullptr;
  ui::TSpinBox* SpinBox3Durchschnitt = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TPanel* Panel2 = nullptr;
  ui::TSpinBox* SpinBox2Durchschnitt = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TPanel* Panel4 = nullptr;
  ui::TSpinBox* SpinBox5Durchschnitt = nullptr;
  ui::TLabel* Label4 = nullptr;
  ui::TPanel* Panel5 = nullptr;
  ui::TSpinBox* SpinBox4Durchschnitt = nullptr;
  ui::TLabel* Label5 = nullptr;
  ui::TPanel* Panel6 = nullptr;
  ui::TSpinBox* SpinBox6Durchschnitt = nullptr;
  ui::TLabel* Label6 = nullptr;
  ui::TPanel* Panel7 = nullptr;
  ui::TLabel* LabelAwnser = nullptr;
  ui::TLayout* Layout1 = nullptr;
  ui::TLabel* LabelÜberschrift = nullptr;

  void ButtonDurchschnittClick(QObject* Sender);
};

inline TDurchschnittBerechner* DurchschnittBerechner = nullptr;
