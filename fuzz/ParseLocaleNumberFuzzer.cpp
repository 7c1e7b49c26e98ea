// ParseLocaleNumber and NormalizeLocaleNumberText on whatever a person can type or paste.
//
// Input: byte 0 picks the separators and the way the rest is read: as raw UTF-16 units (two
// bytes each, so unpaired surrogates, NUL and any script appear), or one byte per character from
// a small alphabet of number characters, so that well-formed numbers are frequent.
//
// Oracle: the normalized text decides the result. It must fail exactly when it breaks the number
// grammar, and otherwise give the double that glibc's correctly rounded strtod gives for the same
// digits.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "rules/Numbers.h"
#include "rules/Startup.h"

namespace {

using fuzzing::Fail;
using fuzzing::Printable;
using fuzzing::Separators;

// Digits weighted up; then signs, exponent marks, every separator, blanks, an Arabic-Indic and a
// fullwidth digit, a lone surrogate and a letter.
constexpr char16_t kAlphabet[] = {u'0',      u'1',       u'2',      u'3',      u'4',
                                  u'5',      u'6',       u'7',      u'8',      u'9',
                                  u'0',      u'0',       u'0',      u'0',      u'0',
                                  u'9',      u'+',       u'-',      u'e',      u'E',
                                  u'.',      u',',       u'\'',     u' ',      u'\u202F',
                                  u'\u00A0', u'\t',      u'\u0660', u'\uFF11', char16_t{0xD800},
                                  u'x',      char16_t{0}};
constexpr std::size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0];

std::u16string TextFromBytes(const std::uint8_t* data, std::size_t size, bool useAlphabet) {
  std::u16string text;
  if (useAlphabet) {
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) text += kAlphabet[data[i] % kAlphabetSize];
  } else {
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
  }
  return text;
}

bool IsAsciiDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

// Steps 4 and 5 of the reading rule: sign, digits, one decimal separator, at least one digit, an
// optional exponent. Returns the same number in C notation for strtod, or nothing.
std::optional<std::string> GrammarText(std::u16string_view text, char16_t decimal) {
  std::string ascii;
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
  std::size_t mantissaDigits = 0;
  while (i < n && IsAsciiDigit(text[i])) {
    ascii += static_cast<char>(text[i++]);
    ++mantissaDigits;
  }
  if (i < n && text[i] == decimal) {
    ascii += '.';
    ++i;
    while (i < n && IsAsciiDigit(text[i])) {
      ascii += static_cast<char>(text[i++]);
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ascii += 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
    std::size_t exponentDigits = 0;
    while (i < n && IsAsciiDigit(text[i])) {
      ascii += static_cast<char>(text[i++]);
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  return ascii;
}

// Characters that some definition of "blank" might count; where none but U+0020 occurs, the
// normalization is fully determined and can be checked unit by unit.
bool MightBeBlank(char16_t unit) {
  return unit < 0x20 || (unit >= 0x7F && unit <= 0xA0) || unit == 0x1680 ||
         (unit >= 0x2000 && unit <= 0x200B) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000 || unit == 0xFEFF;
}

std::u16string ReferenceNormalize(std::u16string_view text, Separators separators) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  std::u16string out;
  for (std::size_t i = first; i < last; ++i) {
    const char16_t unit = text[i];
    if (separators.thousand != separators.decimal && unit == separators.thousand) continue;
    if ((unit == u'.' || unit == u',') && unit != separators.thousand) {
      out += separators.decimal;
    } else {
      out += unit;
    }
  }
  return out;
}

void CheckNormalized(std::u16string_view text, const std::u16string& normalized,
                     Separators separators) {
  for (char16_t unit : normalized) {
    if (separators.thousand != separators.decimal && unit == separators.thousand) {
      Fail("NormalizeLocaleNumberText kept a thousands separator",
           "input \"" + Printable(text) + "\"\nresult \"" + Printable(normalized) + "\"");
    }
    if ((unit == u'.' || unit == u',') && unit != separators.decimal) {
      Fail("NormalizeLocaleNumberText kept a foreign decimal mark",
           "input \"" + Printable(text) + "\"\nresult \"" + Printable(normalized) + "\"");
    }
  }
  if (normalized.size() > text.size()) {
    Fail("NormalizeLocaleNumberText made the text longer", "input \"" + Printable(text) + "\"");
  }
  bool determined = true;
  for (char16_t unit : text) {
    if (MightBeBlank(unit)) determined = false;
  }
  if (determined) {
    const std::u16string expected = ReferenceNormalize(text, separators);
    if (normalized != expected) {
      Fail("NormalizeLocaleNumberText differs from the three steps",
           "input \"" + Printable(text) + "\"\nresult   \"" + Printable(normalized) +
               "\"\nexpected \"" + Printable(expected) + "\"");
    }
  }
}

std::string Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char out[64];
  std::snprintf(out, sizeof out, "%.17g (0x%016llx)", value, static_cast<unsigned long long>(bits));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rules::InitNumberEnvironment(u',', u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Separators separators = fuzzing::SeparatorsFromByte(data[0] & 0x7F);
  fuzzing::UseSeparators(separators);
  const std::u16string text = TextFromBytes(data + 1, size - 1, (data[0] & 0x80) != 0);

  const std::u16string normalized = rules::NormalizeLocaleNumberText(text);
  CheckNormalized(text, normalized, separators);

  const std::optional<double> parsed = rules::ParseLocaleNumber(text);
  const std::optional<std::string> ascii = GrammarText(normalized, separators.decimal);
  if (parsed.has_value() != ascii.has_value()) {
    Fail(parsed ? "ParseLocaleNumber read a text that is not a number"
                : "ParseLocaleNumber failed on a number",
         "input \"" + Printable(text) + "\"\nnormalized \"" + Printable(normalized) + "\"");
  }
  if (parsed) {
    errno = 0;
    const double expected = std::strtod(ascii->c_str(), nullptr);
    if (std::memcmp(&expected, &*parsed, sizeof expected) != 0) {
      Fail("ParseLocaleNumber is not the nearest double", "input \"" + Printable(text) +
                                                              "\"\nresult   " + Bits(*parsed) +
                                                              "\nexpected " + Bits(expected));
    }
  }
  return 0;
}
