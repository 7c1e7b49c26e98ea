#pragma once

#include "ui/TForm.h"
#include "ui/TLayout.h"

namespace ui {
class TMemo;
}

// The info page: a fixed text about who made the program and where to find more.
class TForm1 : public ui::TForm {
  Q_OBJECT
 public:
  TForm1();

  ui::TMemo* TextMemo1_Webpage_Addresse = nullptr;
  ui::TLayout* LayoutWebpage = nullptr;
};

inline TForm1* Form1 = nullptr;
