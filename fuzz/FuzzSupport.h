// Shared pieces of the fuzz targets: separators chosen from the input, failure reporting, and
// reference texts built from glibc's exact "%.17Le" digits, so every target checks the rules
// against an independent oracle and not only against itself.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Extended.h"
#include "rules/Numbers.h"

namespace fuzzing {

using rules::Extended;

struct Separators {
  char16_t decimal;
  char16_t thousand;
};

// The notations of real locales (German, English, Swiss, French with narrow or plain no-break
// space) and every pairing of them, equal ones included.
inline Separators SeparatorsFromByte(std::uint8_t byte) {
  constexpr std::array<char16_t, 4> decimals{u',', u'.', u'\'', u'\u202F'};
  constexpr std::array<char16_t, 6> thousands{u'.', u',', u'\'', u'\u202F', u'\u00A0', u' '};
  return {decimals[byte % decimals.size()], thousands[(byte / decimals.size()) % thousands.size()]};
}

inline void UseSeparators(Separators separators) {
  rules::DecimalSeparator = separators.decimal;
  rules::ThousandSeparator = separators.thousand;
}

// Printable form of a UTF-16 text for failure messages; long texts shortened in the middle.
inline std::string Printable(std::u16string_view text) {
  constexpr std::size_t kShown = 200;
  if (text.size() > kShown) {
    return Printable(text.substr(0, kShown / 2)) + "...(" + std::to_string(text.size()) +
           " units)..." + Printable(text.substr(text.size() - kShown / 4));
  }
  std::string out;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  return out;
}

inline std::u16string Widen(std::string_view text) {
  return {text.begin(), text.end()};
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "\n*** %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

inline std::string Describe(Extended x) {
  char text[128];
  const rules::ExtendedParts parts = rules::Decompose(x);
  std::snprintf(text, sizeof text, "%.21Le (sign %d, significand 0x%016llx, exponent %d)", x,
                parts.negative ? 1 : 0, static_cast<unsigned long long>(parts.significand),
                parts.exponent);
  return text;
}

// The 18-digit D of a non-zero finite magnitude and its decimal exponent E, with
// 10^(E-1) <= |x| < 10^E.
struct Digits18 {
  std::uint64_t d;
  int e;
};

inline constexpr std::uint64_t kTen17 = 100000000000000000ULL;
inline constexpr std::uint64_t kTen18 = 1000000000000000000ULL;

// Every D the rules may form: the scaled value |x| * 10^(18-E) rounded either way. Rounding to
// nearest gives one of the two; extended multiplication may give the other, one unit away. An
// exact scaled value allows only itself. glibc prints long doubles exactly, so 36 digits show the
// whole part and, in practice, whether a fraction remains.
inline std::vector<Digits18> AcceptableDigits(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.35Le", std::fabs(x));
  std::uint64_t whole = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i < 19; ++i) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
  bool exact = true;
  for (int i = 19; i < 37; ++i) exact = exact && text[i] == '0';
  const int e = std::atoi(text + 38) + 1;
  std::vector<Digits18> all{{whole, e}};
  if (!exact) {
    all.push_back(whole + 1 == kTen18 ? Digits18{kTen17, e + 1} : Digits18{whole + 1, e});
  }
  return all;
}

// Adds one to a string of decimal digits; returns true when the carry ran out of the first digit
// (the string then reads 1 followed by zeros and is one digit longer).
inline bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

inline std::string DigitString(std::uint64_t d) {
  return std::to_string(d);
}

// General text of a non-zero finite value from a given D and E.
inline std::u16string GeneralTextFromDigits(bool negative, Digits18 digits18, char16_t separator) {
  const std::string all = DigitString(digits18.d);
  int e = digits18.e;
  std::string digits = all.substr(0, 15);
  if (all[15] >= '5' && IncrementDigits(digits)) {
    digits.pop_back();
    ++e;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::u16string text;
  if (negative) text += u'-';
  if (e > 15 || e < -3) {
    text += static_cast<char16_t>(digits[0]);
    if (n > 1) {
      text += separator;
      text += Widen(std::string_view(digits).substr(1));
    }
    text += u'E';
    text += Widen(std::to_string(e - 1));
  } else if (e <= 0) {
    text += u'0';
    text += separator;
    text += std::u16string(static_cast<std::size_t>(-e), u'0');
    text += Widen(digits);
  } else {
    if (n <= e) {
      text += Widen(digits);
      text += std::u16string(static_cast<std::size_t>(e - n), u'0');
    } else {
      text += Widen(std::string_view(digits).substr(0, static_cast<std::size_t>(e)));
      text += separator;
      text += Widen(std::string_view(digits).substr(static_cast<std::size_t>(e)));
    }
  }
  return text;
}

// Every text FloatToGeneralText may give for x (one, or more where D may be off by one unit).
inline std::vector<std::u16string> AcceptableGeneralTexts(Extended x, char16_t separator) {
  if (std::isnan(x)) return {u"NAN"};
  if (std::isinf(x)) return {x > 0 ? u"INF" : u"-INF"};
  if (x == 0) return {u"0"};
  std::vector<std::u16string> texts;
  for (Digits18 digits : AcceptableDigits(x)) {
    texts.push_back(GeneralTextFromDigits(std::signbit(x), digits, separator));
  }
  return texts;
}

inline std::u16string ZeroFixedText(int decimals, char16_t separator) {
  std::u16string text = u"0";
  if (decimals > 0) {
    text += separator;
    text += std::u16string(static_cast<std::size_t>(decimals), u'0');
  }
  return text;
}

// Fixed text of a positive value below 10^15 from a given D and E.
inline std::u16string FixedTextFromDigits(Digits18 digits18, int decimals, char16_t separator) {
  const std::string all = DigitString(digits18.d);
  int e = digits18.e;
  const int n = e + decimals;
  if (n < 0) return ZeroFixedText(decimals, separator);
  std::string digits;
  if (n >= 18) {
    digits = all + std::string(static_cast<std::size_t>(n - 18), '0');
  } else {
    digits = all.substr(0, static_cast<std::size_t>(n));
    if (all[static_cast<std::size_t>(n)] >= '5' && IncrementDigits(digits)) ++e;
  }
  // digits now holds exactly e + decimals digits.
  std::u16string text;
  if (e <= 0) {
    text += u'0';
  } else {
    text += Widen(std::string_view(digits).substr(0, static_cast<std::size_t>(e)));
  }
  if (decimals > 0) {
    text += separator;
    if (e < 0) {
      text += std::u16string(static_cast<std::size_t>(-e), u'0');
      text += Widen(digits);
    } else {
      text += Widen(std::string_view(digits).substr(static_cast<std::size_t>(e)));
    }
  }
  return text;
}

inline std::vector<std::u16string> AcceptableFixedTexts(double x, int decimals,
                                                        char16_t separator) {
  if (x == 0) return {ZeroFixedText(decimals, separator)};
  std::vector<std::u16string> texts;
  for (Digits18 digits : AcceptableDigits(x)) {
    texts.push_back(FixedTextFromDigits(digits, decimals, separator));
  }
  return texts;
}

inline bool Contains(const std::vector<std::u16string>& texts, const std::u16string& text) {
  for (const auto& candidate : texts) {
    if (candidate == text) return true;
  }
  return false;
}

inline std::string Listing(const std::vector<std::u16string>& texts) {
  std::string out;
  for (const auto& text : texts) out += "  \"" + Printable(text) + "\"\n";
  return out;
}

// Reads a double from the start of the input.
inline double DoubleFromBytes(const std::uint8_t* data) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data[i]) << (8 * i);
  double value;
  static_assert(sizeof value == sizeof bits);
  __builtin_memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::uint64_t Uint64FromBytes(const std::uint8_t* data) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data[i]) << (8 * i);
  return bits;
}

}  // namespace fuzzing
