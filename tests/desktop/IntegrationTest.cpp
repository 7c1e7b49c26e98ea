#include "desktop/Integration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyle>

namespace {

#if defined(Q_OS_WIN)
// Windows keeps its own user interface font; only the emoji font behind it is ours.
TEST(ProgramLook, IsWindowsVistaWithTheSystemFontBeforeTheEmojiFont) {
  // Under our latching buttons' style, which leaves everything else to it.
  const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("windowsvista"));
  const QFont font = QApplication::font();
  ASSERT_EQ(font.families().size(), 2);
  EXPECT_EQ(font.families().first(),
            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  EXPECT_EQ(font.families().last(), QStringLiteral("Segoe UI Emoji"));
#else
TEST(ProgramLook, IsFusionWithTheTextFontBeforeTheEmojiFont) {
  const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
  const QFont font = QApplication::font();
  EXPECT_EQ(font.families(), (QStringList{"Noto Sans", "Noto Color Emoji"}));
#endif
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(QApplication::palette().color(QPalette::ButtonText), QColor(Qt::black));
}

}  // namespace
