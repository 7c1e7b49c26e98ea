// The two notations every number test runs in, and a guard that puts one in force for a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "rules/Numbers.h"

namespace rules::testing {

struct Notation {
  const char* name;
  char16_t decimal;
  char16_t thousand;
};

inline constexpr Notation kGerman{"German", u',', u'.'};
inline constexpr Notation kEnglish{"English", u'.', u','};
inline constexpr Notation kNotations[] = {kGerman, kEnglish};

// Sets the process-wide separators and restores the previous ones when it goes.
class SeparatorGuard {
 public:
  SeparatorGuard(char16_t decimal, char16_t thousand)
      : savedDecimal_(DecimalSeparator), savedThousand_(ThousandSeparator) {
    DecimalSeparator = decimal;
    ThousandSeparator = thousand;
  }
  explicit SeparatorGuard(const Notation& notation)
      : SeparatorGuard(notation.decimal, notation.thousand) {}
  ~SeparatorGuard() {
    DecimalSeparator = savedDecimal_;
    ThousandSeparator = savedThousand_;
  }
  SeparatorGuard(const SeparatorGuard&) = delete;
  SeparatorGuard& operator=(const SeparatorGuard&) = delete;

 private:
  char16_t savedDecimal_;
  char16_t savedThousand_;
};

// Tables are written in German notation ("," decimal, "." thousands); this writes a text in the
// given notation by mapping "," to its decimal and "." to its thousands separator.
inline std::u16string InNotation(std::u16string_view german, const Notation& notation) {
  std::u16string text(german);
  for (char16_t& unit : text) {
    if (unit == u',') {
      unit = notation.decimal;
    } else if (unit == u'.') {
      unit = notation.thousand;
    }
  }
  return text;
}

// A fixture run once per notation, with that notation in force.
class NotationTest : public ::testing::TestWithParam<Notation> {
 protected:
  std::u16string Local(std::u16string_view german) const { return InNotation(german, GetParam()); }

 private:
  SeparatorGuard guard_{GetParam()};
};

inline std::string NotationName(const ::testing::TestParamInfo<Notation>& info) {
  return info.param.name;
}

}  // namespace rules::testing

#define INSTANTIATE_FOR_BOTH_NOTATIONS(Fixture)                                 \
  INSTANTIATE_TEST_SUITE_P(                                                     \
      Notations, Fixture,                                                       \
      ::testing::Values(::rules::testing::kGerman, ::rules::testing::kEnglish), \
      ::rules::testing::NotationName)
