#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <memory>

#include "desktop/QtTranslations.h"

namespace {

// The test program installs them at its start, with the rest of the look.
TEST(QtTranslations, LineEditContextMenuIsGerman) {
  EXPECT_TRUE(desktop::InstallGermanQtTexts());
  QLineEdit edit(QStringLiteral("12,5"));
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  }
  EXPECT_EQ(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                "Einf&ügen", "Löschen", "Alles auswählen"}));
}

}  // namespace
