#include "desktop/LookStyle.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStyleFactory>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Looks.h"

namespace {

using desktop::ColorScheme;
using desktop::MenuButtonState;

// A latching button's pixels in each state and look, over each base style: the fill inside, and
// along the bottom and the left edge the latched one's accent or the released ones' border.
struct DrawnCase {
  const char* base;  // "" for the program's own Fusion
  ColorScheme scheme;
  MenuButtonState state;
};

class LatchingButtonDrawn : public testing::TestWithParam<DrawnCase> {};

TEST_P(LatchingButtonDrawn, InTheLooksColors) {
  const DrawnCase& c = GetParam();
  std::unique_ptr<QStyle> style;
  if (*c.base == '\0') {
    style = std::make_unique<desktop::LookStyle>();
  } else {
    QStyle* base = QStyleFactory::create(QString::fromLatin1(c.base));
    if (base == nullptr) GTEST_SKIP() << "no style " << c.base << " here";
    style = std::make_unique<desktop::LatchingButtonStyle>(base);
  }
  const QPalette colors = desktop::PaletteFor(c.scheme);
  QWidget window;
  window.setPalette(colors);
  auto* button = new QPushButton(QStringLiteral("Punktetabelle"), &window);
  button->setStyle(style.get());
  button->setCheckable(true);
  button->setAttribute(Qt::WA_Hover);
  button->setGeometry(0, 0, 106, 85);
  window.show();
  button->setChecked(c.state == MenuButtonState::Pressed);
  // The pointer's arrival as Qt records it; the desktop check moves a real one.
  button->setAttribute(Qt::WA_UnderMouse, c.state == MenuButtonState::Hot);

  // Compared as 8-bit pixels: a colour derived by darkening keeps finer steps than a pixel holds.
  const QImage image = button->grab().toImage();
  const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
  const auto eight = [](const QColor& color) { return QColor(color.rgb()); };
  const QColor fill = eight(desktop::MenuButtonFill(colors, c.state));
  const bool latched = c.state == MenuButtonState::Pressed;
  const QColor accent = eight(desktop::MenuButtonAccent(colors));
  const std::string what = std::string(*c.base ? c.base : "Fusion") +
                           (c.scheme == ColorScheme::Dark ? ", dark" : ", light") + ", state " +
                           std::to_string(static_cast<int>(c.state));
  EXPECT_EQ(at(8, 12), fill) << what;
  EXPECT_EQ(at(97, 70), fill) << what;
  EXPECT_EQ(at(53, 83), latched ? accent : fill) << what << ": bottom";
  EXPECT_EQ(at(0, 42), latched ? accent : eight(desktop::MenuButtonBorder(colors)))
      << what << ": border";
  button->setStyle(nullptr);
}

std::vector<DrawnCase> AllCases() {
  std::vector<DrawnCase> cases;
  for (const char* base : {"", "Windows", "windowsvista"}) {
    for (const ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
      for (const MenuButtonState state :
           {MenuButtonState::Normal, MenuButtonState::Hot, MenuButtonState::Pressed}) {
        cases.push_back({base, scheme, state});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Menu, LatchingButtonDrawn, testing::ValuesIn(AllCases()));

// Everything but a latching button is the base style's.
TEST(LatchingButtonStyle, LeavesOtherButtonsToTheBaseStyle) {
  desktop::LatchingButtonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QWidget window;
  window.setPalette(desktop::LightPalette());
  auto* ours = new QPushButton(QStringLiteral("Berechnen"), &window);
  auto* plain = new QPushButton(QStringLiteral("Berechnen"), &window);
  ours->setStyle(&style);
  plain->setStyle(fusion.get());
  ours->setGeometry(0, 0, 120, 30);
  plain->setGeometry(0, 40, 120, 30);
  window.show();
  EXPECT_EQ(ours->grab().toImage(), plain->grab().toImage());
  ours->setStyle(nullptr);
  plain->setStyle(nullptr);
}

}  // namespace
