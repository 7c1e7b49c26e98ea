/*
 * Finds the German qtbase_de catalogue in the first of two directories that has it and keeps one
 * translator installed for the application's lifetime.
 */
#include "desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace desktop {

bool LoadGermanQtTexts(QTranslator& translator) {
  const QString places[] = {
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
  };
  for (const QString& place : places) {
    if (translator.load(QStringLiteral("qtbase_de"), place)) return true;
  }
  return false;
}

bool InstallGermanQtTexts() {
  static QTranslator* installed = nullptr;
  if (installed != nullptr) return true;
  // The application owns the translator as its parent; if loading or installing fails, the
  // unique_ptr deletes it and a later call tries afresh.
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (LoadGermanQtTexts(*translator) && QCoreApplication::installTranslator(translator.get())) {
    installed = translator.release();
    return true;
  }
  return false;
}

}  // namespace desktop
