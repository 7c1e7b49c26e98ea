// The main window: a menu bar of four latching buttons along the bottom and, above it, the one
// page shown, borrowed from its page form.
#pragma once

#include "ui/TForm.h"
#include "ui/TGridPanelLayout.h"
#include "ui/TSpeedButton.h"

class TForm2 : public ui::TForm {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  ui::TGridPanelLayout* GridPanelLayout = nullptr;
  ui::TSpeedButton* btnDurchschnittMenu = nullptr;
  ui::TSpeedButton* btnPunktetabelleMenu = nullptr;
  ui::TSpeedButton* btnZensomatMenu = nullptr;
  ui::TSpeedButton* btnMenuWebpage = nullptr;

  void FormShow(QObject* Sender);
  void btnDurchschnittMenuClick(QObject* Sender);
  void btnPunktetabelleMenuClick(QObject* Sender);
  void btnZensomatMenuClick(QObject* Sender);
  void btnMenuWebpageClick(QObject* Sender);

 private:
  void ResetPages();
};

inline TForm2* Form2 = nullptr;
