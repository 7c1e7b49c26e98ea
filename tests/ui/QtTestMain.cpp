#include <gtest/gtest.h>

#include <QApplication>

#include "ui/TApplication.h"

int main(int argc, char** argv) {
  // Tests never need a display; the offscreen platform also makes them independent of one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  ui::TApplication::ApplyLook();
  return RUN_ALL_TESTS();
}
