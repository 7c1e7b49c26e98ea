// What runs before the first form: the number environment from the user's regional settings.
#pragma once

class QLocale;

struct NumberSeparators {
  char16_t decimal;
  char16_t thousand;
};

// The first UTF-16 unit of the locale's decimal point and group separator; "." and "," where the
// locale has none.
NumberSeparators NumberSeparatorsOf(const QLocale& locale);

// Puts the floating-point environment in force and fixes the separators from the system locale.
// Called once, before the application object exists.
void StartNumberEnvironment();
