#include <gtest/gtest.h>

#include "tests/OwnRuntimeDirectory.h"
#include "ui/TApplication.h"
#if ZENSOMAT_TEST_PROGRAM_LOOK
#include "desktop/Integration.h"
#endif

int main(int argc, char** argv) {
  // Tests never need a display; the offscreen platform also makes them independent of one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const OwnRuntimeDirectory runtime;
  ::testing::InitGoogleTest(&argc, argv);
  // The application object also gives our widgets what assistive technology sees of them.
  ui::TApplication app(argc, argv);
  // A message box would wait for a click that never comes; an escaped error fails the test.
  app.setErrorReporter([](const QString& message) {
    ADD_FAILURE() << "error in an event handler: " << qPrintable(message);
  });
#if ZENSOMAT_TEST_PROGRAM_LOOK
  // The program's look, so that widgets are drawn and measured as in the program.
  desktop::ApplyProgramLook();
#endif
  return RUN_ALL_TESTS();
}
