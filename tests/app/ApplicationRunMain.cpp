// The real application object: forms registered as the program does it, the loop run, and the
// main window closed from inside the loop. It needs its own process, being the QApplication.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/NumberEnvironment.h"
#include "desktop/Integration.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "rules/Numbers.h"
#include "tests/OwnRuntimeDirectory.h"
#include "ui/TApplication.h"

namespace {

TEST(ApplicationRun, ClosingTheMainWindowEndsTheProgram) {
  const char16_t savedDecimal = rules::DecimalSeparator;
  const char16_t savedThousand = rules::ThousandSeparator;
  StartNumberEnvironment();
  int argc = 1;
  char name[] = "zensomat";
  char* argv[] = {name, nullptr};
  ui::TApplication app(argc, argv);
  app.setErrorReporter([](const QString& message) {
    ADD_FAILURE() << "error in an event handler: " << qPrintable(message);
  });
  const desktop::Integration desktop;
  RegisterForms(app);
  EXPECT_EQ(Form2, nullptr);  // registering creates nothing

  bool tableShownFirst = false;
  bool pagesNeverWindows = false;
  std::vector<std::string> destroyed;
  QTimer::singleShot(0, &app, [&] {
    // The user sees the window before closing it.
    if (!Form2 || !QTest::qWaitForWindowExposed(Form2)) return;
    QTest::qWait(50);  // the platform's own start-up events, as before any real close
    tableShownFirst = Form2->isVisible() && Punktetabelle->Layout1->parentWidget() == Form2 &&
                      Form2->btnPunktetabelleMenu->StaysPressed();
    pagesNeverWindows = !Punktetabelle->isVisible() && !Zensomat->isVisible() &&
                        !DurchschnittBerechner->isVisible() && !Form1->isVisible();
    const std::pair<QObject*, const char*> forms[] = {{Form2, "Form2"},
                                                      {Punktetabelle, "Punktetabelle"},
                                                      {Zensomat, "Zensomat"},
                                                      {DurchschnittBerechner, "Durchschnitt"},
                                                      {Form1, "Form1"}};
    for (const auto& [form, formName] : forms)
      QObject::connect(form, &QObject::destroyed,
                       [&destroyed, n = formName] { destroyed.emplace_back(n); });
    // Closing ends the program whichever page is shown.
    QTest::mouseClick(Form2->btnMenuWebpage, Qt::LeftButton);
    Form2->close();
  });
  // Should closing not end the loop, the run fails instead of hanging.
  QTimer::singleShot(10000, &app, [&app] { app.exit(99); });

  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(tableShownFirst);
  EXPECT_TRUE(pagesNeverWindows);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Form1", "Durchschnitt", "Zensomat",
                                                 "Punktetabelle", "Form2"}));
  EXPECT_EQ(Form2, nullptr);
  EXPECT_EQ(Punktetabelle, nullptr);
  EXPECT_EQ(Form1, nullptr);
  rules::DecimalSeparator = savedDecimal;
  rules::ThousandSeparator = savedThousand;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const OwnRuntimeDirectory runtime;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
