// What the page tests share: the two notations, a stand-in main window and typing into boxes.
#pragma once

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "PageCases.h"
#include "rules/Numbers.h"
#include "tests/Notation.h"
#include "ui/TForm.h"
#include "ui/TLayout.h"
#include "ui/TSpinBox.h"

namespace pagetest {

using rules::testing::kEnglish;
using rules::testing::kGerman;
using rules::testing::kNotations;
using rules::testing::Notation;
using rules::testing::SeparatorGuard;

// `text` with its "," written as the notation's decimal separator.
inline QString InNotation(const QString& text, const Notation& notation) {
  QString result = text;
  result.replace(QChar(u','), QChar(notation.decimal));
  return result;
}

// The cases of GROUP in tests/cases/pages.json, which the browser's page tests run too.
inline QJsonArray Cases(const char* group) {
  static const QJsonObject cases = QJsonDocument::fromJson(QByteArray(kPageCasesJson)).object();
  const QJsonArray found = cases.value(QLatin1String(group)).toArray();
  // An empty group is a misspelt name or a broken file, never a test that passes on nothing.
  if (found.isEmpty()) qFatal("no page cases \"%s\"", group);
  return found;
}

inline void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Stands in for the main window: shows a page's content layout in an active window.
class Host {
 public:
  Host(ui::TLayout* content, int width, int height) : content_(content) {
    form_.setClientSize(width, height);
    content_->AttachTo(&form_);
    // The window itself holds the focus at first, so no box is entered before the test does.
    form_.setFocusPolicy(Qt::ClickFocus);
    form_.setFocus();
    form_.show();
    form_.activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form_);
    Settle();
  }
  ~Host() { content_->Detach(); }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  ui::TForm& form() { return form_; }
  void resize(int width, int height) {
    form_.setClientSize(width, height);
    Settle();
  }

 private:
  ui::TForm form_;
  ui::TLayout* content_;
};

// Clicks into the box, as a person would, and replaces its text by typing `text`.
inline void TypeInto(ui::TSpinBox* box, const QString& text) {
  QTest::mouseClick(box->editor(), Qt::LeftButton);
  QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box->editor(), text);
}

inline QWidget* Focused() {
  return QApplication::focusWidget();
}

}  // namespace pagetest
