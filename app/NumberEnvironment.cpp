#include "app/NumberEnvironment.h"

#include <QLocale>

#include "rules/Startup.h"

namespace {

char16_t FirstUnitOr(const QString& text, char16_t fallback) {
  return text.isEmpty() ? fallback : static_cast<char16_t>(text.at(0).unicode());
}

}  // namespace

NumberSeparators NumberSeparatorsOf(const QLocale& locale) {
  return {FirstUnitOr(locale.decimalPoint(), u'.'), FirstUnitOr(locale.groupSeparator(), u',')};
}

void StartNumberEnvironment() {
  // Qt reads LC_ALL, LC_NUMERIC and LANG itself, so this works without glibc locales installed.
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  rules::InitNumberEnvironment(separators.decimal, separators.thousand);
}
