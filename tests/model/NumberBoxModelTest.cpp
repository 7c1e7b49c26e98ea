/*
 * Drives a number box without any user interface, from typed text to value, shown text and
 * notification. Text enters through edit, which leaves the value alone; commit or step then reads
 * it, clamps it to the bounds, rewrites the text and returns whether listeners are to be told.
 * That answer depends on an edited flag that a new box starts with, so the order of calls matters
 * in each test. Most behaviour is held in case tables, and tests whose texts depend on the
 * notation set the separators first.
 */
#include "model/NumberBoxModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rules/Numbers.h"
#include "tests/Notation.h"

namespace {

using model::NumberBoxModel;
using model::ValueType;

using Separators = rules::testing::SeparatorGuard;

// Anything outside ASCII becomes "?" instead of being cut to its low byte. Cut that way, U+0131
// would turn into "1" and a wrong text could pass for the expected digits.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Min stays at its default of 0, and nothing is committed, so the box still carries the new box's
// edited flag. Tests that need a clean box must commit once first.
NumberBoxModel Box(ValueType type, double max = 100) {
  NumberBoxModel box;
  box.setValueType(type);
  box.setMax(max);
  return box;
}

struct CommitCase {
  ValueType type;
  double max;
  std::u16string typed;
  double value;
  const char* shown;
};

class NumberBoxCommit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(NumberBoxCommit, TakesOverTheTypedText) {
  Separators german(u',', u'.');
  const CommitCase& c = GetParam();
  NumberBoxModel box = Box(c.type, c.max);
  box.edit(c.typed);
  EXPECT_TRUE(box.commit());  // a new box counts as edited
  // An exact comparison on purpose: 47,99 has to end as the very double that 47.99 denotes,
  // without a residue from rounding to two decimals.
  EXPECT_EQ(box.value(), c.value);
  EXPECT_EQ(Narrow(box.text()), c.shown);
}

constexpr auto I = ValueType::Integer;
constexpr auto F = ValueType::Float;

// The two types round differently. Integer takes 12,5 to the even 12, while Float takes 0,125, an
// exact tie in binary, up to 0,13. 1,005 gives 1,00 because the nearest double lies just below the
// tie. The position of a thousands separator is not checked, so 2.5 reads as 25.
INSTANTIATE_TEST_SUITE_P(
    NumberBoxCases, NumberBoxCommit,
    ::testing::Values(
        // clamped to the bounds
        CommitCase{I, 100, u"150", 100, "100"}, CommitCase{I, 10000, u"12000", 10000, "10000"},
        CommitCase{I, 100, u"-5", 0, "0"}, CommitCase{I, 100, u"50", 50, "50"},
        // empty text stands for Min; blanks and control characters go first
        CommitCase{I, 100, u"", 0, "0"}, CommitCase{I, 100, u" 4\t2\n", 42, "42"},
        // Integer rounds ties to even
        CommitCase{I, 100, u"12,5", 12, "12"}, CommitCase{I, 100, u"13,5", 14, "14"},
        CommitCase{I, 100, u"0,5", 0, "0"}, CommitCase{I, 100, u"+7", 7, "7"},
        // German notation: "." is the thousands separator
        CommitCase{I, 10000, u"2.5", 25, "25"}, CommitCase{I, 10000, u"1.000", 1000, "1000"},
        // beyond int64 and infinity clamp to Max instead of wrapping to INT64_MIN
        CommitCase{I, 100, u"99999999999999999999999", 100, "100"},
        CommitCase{I, 100, u"9223372036854775808", 100, "100"},
        CommitCase{I, 100, u"1e999", 100, "100"}, CommitCase{F, 100, u"1e999", 100, "100,00"},
        CommitCase{F, 10000, u"99999999999999999999", 10000, "10000,00"},
        // Float keeps DecimalDigits decimals, the value being what the text shows
        CommitCase{F, 10000, u"47,99", 47.99, "47,99"}, CommitCase{F, 10000, u"38", 38, "38,00"},
        CommitCase{F, 100, u"0,125", 0.13, "0,13"}, CommitCase{F, 100, u"1,005", 1, "1,00"},
        CommitCase{F, 100, u"99,999", 100, "100,00"}, CommitCase{F, 100, u",5", 0.5, "0,50"},
        CommitCase{F, 100, u"5,", 5, "5,00"}, CommitCase{F, 100, u"0,001", 0, "0,00"}));

// Below a zero Min the text carries the sign, but only where a digit other than 0 shows.
class NumberBoxBelowZero : public ::testing::TestWithParam<CommitCase> {};

TEST_P(NumberBoxBelowZero, ShowsTheSign) {
  Separators german(u',', u'.');
  const CommitCase& c = GetParam();
  NumberBoxModel box = Box(c.type, c.max);
  // With the default Min of 0, each of these negative inputs would be clamped to 0 and no sign
  // could show.
  box.setMin(-100);
  box.edit(c.typed);
  box.commit();
  // Negative zero equals 0 here, so for -0,004 it is the text comparison that proves the sign is
  // gone.
  EXPECT_EQ(box.value(), c.value);
  EXPECT_EQ(Narrow(box.text()), c.shown);
}

INSTANTIATE_TEST_SUITE_P(NumberBoxCases, NumberBoxBelowZero,
                         ::testing::Values(CommitCase{F, 100, u"-2,5", -2.5, "-2,50"},
                                           CommitCase{F, 100, u"-0,004", 0, "0,00"},
                                           CommitCase{F, 100, u"-0,005", -0.01, "-0,01"},
                                           CommitCase{I, 100, u"-7", -7, "-7"},
                                           CommitCase{I, 100, u"-150", -100, "-100"}));

// Unreadable text leaves the value and shows its text again.
struct UnreadableCase {
  ValueType type;
  std::u16string typed;
};

class NumberBoxUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

// Committing 42 first clears the new box's flag, so the second commit can return true only because
// of the unreadable text. 42 also differs from Min, Max and 0, which tells restoring the value
// apart from falling back to a bound.
TEST_P(NumberBoxUnreadable, RestoresTheValuesText) {
  Separators german(u',', u'.');
  NumberBoxModel box = Box(GetParam().type);
  box.edit(u"42");
  box.commit();
  box.edit(GetParam().typed);
  EXPECT_TRUE(box.commit());  // edited, so it notifies though the value stays
  EXPECT_EQ(box.value(), 42);
  EXPECT_EQ(Narrow(box.text()), GetParam().type == I ? "42" : "42,00");
}

// The filter looks at characters and not at their order, so a text such as "+-" passes it and has
// to be handled on commit.
INSTANTIATE_TEST_SUITE_P(NumberBoxCases, NumberBoxUnreadable,
                         ::testing::Values(UnreadableCase{I, u"+-"}, UnreadableCase{I, u"-"},
                                           UnreadableCase{I, u"1-2"}, UnreadableCase{F, u","},
                                           UnreadableCase{F, u"1,2,3"}, UnreadableCase{F, u"++1"}));

// The typing filter.
struct FilterCase {
  ValueType type;
  std::u16string typed;
  std::u16string kept;
};

class NumberBoxFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NumberBoxFilter, KeepsOnlyAcceptedCharacters) {
  Separators german(u',', u'.');
  EXPECT_EQ(Box(GetParam().type).filter(GetParam().typed), GetParam().kept);
}

// Rejected characters are dropped one by one and the rest closes up: 1.5e3 becomes 1.53, not an
// error. Both halves of the emoji's surrogate pair go, and so does the lone surrogate, leaving 42.
INSTANTIATE_TEST_SUITE_P(
    NumberBoxCases, NumberBoxFilter,
    ::testing::Values(FilterCase{I, u"+-0123456789", u"+-0123456789"},
                      FilterCase{I, u"12,5", u"12,5"}, FilterCase{I, u"1.5e3", u"1.53"},
                      FilterCase{F, u"1.5,3e", u"1.5,3"}, FilterCase{I, u"a\tb\x7f 1", u"1"},
                      FilterCase{F, u"4\U0001F60A2\xd800", u"42"},
                      FilterCase{I, u"\xff11\x0661\xfe63", u""}));  // no full-width, Arabic

// The decimal separator is accepted because the locale names it, in an Integer box too. The
// thousands separator gets no such treatment: U+066C is dropped here, although the German "." is
// kept in the table above.
TEST(NumberBoxFilter, AcceptsTheLocalesDecimalSeparator) {
  Separators odd(u'\x066b', u'\x066c');
  // The literals are split because a hex escape takes in every hex digit that follows: unsplit,
  // the 5 would become part of the character code.
  EXPECT_EQ(Box(F).filter(u"1\x066b"
                          u"5\x066c"),
            u"1\x066b"
            u"5");
  EXPECT_EQ(Box(I).filter(u"1\x066b"
                          u"5"),
            u"1\x066b"
            u"5");
}

TEST(NumberBoxFilter, KeepsAtMostTheTextLimit) {
  // Over a million digits, all acceptable, so only the length limit can shorten them. The result
  // is cut to the limit, not refused.
  const std::u16string megabyte(1 << 20, u'7');
  EXPECT_EQ(Box(I).filter(megabyte).size(), NumberBoxModel::kMaxTextLength);
}

// Stepping: value after, text after, whether it notifies.
struct StepCase {
  ValueType type;
  double max;
  double increment;
  std::u16string typed;  // empty: nothing typed
  int direction;
  double value;
  const char* shown;
  bool notifies;
};

class NumberBoxStep : public ::testing::TestWithParam<StepCase> {};

// The returned flag compares the value after the step with the one before the typed text was taken
// over. Typing 100 and stepping up therefore notifies, as 0 became 100, while typing 1 and
// stepping down ends at the old 0 and stays silent.
TEST_P(NumberBoxStep, MovesByOneIncrement) {
  Separators german(u',', u'.');
  const StepCase& c = GetParam();
  NumberBoxModel box = Box(c.type, c.max);
  box.setIncrement(c.increment);
  // An empty string here means that edit is not called at all. Passing it on would count as typed
  // text, which stands for Min.
  if (!c.typed.empty()) box.edit(c.typed);
  EXPECT_EQ(box.step(c.direction), c.notifies);
  // Stepping adds in binary, so 1.234 + 1 may miss 2.234 by a last bit; hence the tolerant
  // comparison, unlike after a commit.
  EXPECT_DOUBLE_EQ(box.value(), c.value);
  EXPECT_EQ(Narrow(box.text()), c.shown);
}

// For an Integer box the typed text is rounded before the increment is added: 12,5 becomes 12 and
// then 13, whereas adding first would give 13.5 and round to 14. The sum is rounded as well, so an
// increment of 0.5 from 0 falls back to the even 0 and the box does not move. A Float box keeps
// 2.234 as its value while showing 2,23.
INSTANTIATE_TEST_SUITE_P(
    NumberBoxCases, NumberBoxStep,
    ::testing::Values(
        // at a bound the step does nothing
        StepCase{I, 100, 1, u"", -1, 0, "0", false}, StepCase{I, 100, 1, u"", +1, 1, "1", true},
        StepCase{I, 100, 1, u"100", +1, 100, "100", true},
        StepCase{I, 100, 1, u"0", -1, 0, "0", false},
        // typed text is taken over first
        StepCase{I, 100, 1, u"50", +1, 51, "51", true},
        StepCase{I, 100, 1, u"50", -1, 49, "49", true},
        StepCase{I, 100, 1, u"150", -1, 99, "99", true},
        StepCase{I, 100, 1, u"12,5", +1, 13, "13", true},
        StepCase{I, 100, 1, u"1", -1, 0, "0", false},  // back to the value before the step
        StepCase{I, 100, 1, u"+-", +1, 1, "1", true},  // unreadable: from the value
        // Float: taken over without rounding to its decimals
        StepCase{F, 100, 1, u"1,234", +1, 2.234, "2,23", true},
        StepCase{F, 100, 1, u"99,5", +1, 100, "100,00", true},
        // a change of at most half a unit of the last decimal shown stays silent
        StepCase{F, 100, 0.005, u"", +1, 0.005, "0,01", false},
        StepCase{F, 100, 0.006, u"", +1, 0.006, "0,01", true},
        StepCase{I, 100, 0.5, u"", +1, 0, "0", false},
        StepCase{I, 100, 0.75, u"", +1, 1, "1", true},
        // huge increments clamp
        StepCase{I, 100, 1e300, u"", +1, 100, "100", true},
        StepCase{I, 100, 1e300, u"", -1, 0, "0", false}));

// Notification across a sequence of events.
enum class Event { Type0, Type5, TypeSame, Commit, Escape, Up, Down };

struct SequenceCase {
  const char* name;
  std::vector<Event> events;
  // Edits and escapes add no entry, so this list is shorter than the events wherever they occur.
  std::vector<bool> notifies;  // one per commit or step
  double value;
};

class NumberBoxNotify : public ::testing::TestWithParam<SequenceCase> {};

// Each sequence starts from an untouched default box: Integer, 0 to 100, increment 1. Only whole
// numbers are typed, so no separators need setting.
TEST_P(NumberBoxNotify, FollowsTheEditedFlag) {
  NumberBoxModel box;
  std::vector<bool> notifies;
  for (Event e : GetParam().events) {
    switch (e) {
      case Event::Type0:
        box.edit(u"0");
        break;
      case Event::Type5:
        box.edit(u"5");
        break;
      case Event::TypeSame:
        // Feeds the shown text back, as an input field may do when it is merely refreshed; this
        // must not set the flag.
        box.edit(box.text());
        break;
      case Event::Commit:
        notifies.push_back(box.commit());
        break;
      case Event::Escape:
        // Escape puts the flag back to its state before the typing instead of clearing it: a new
        // box stays edited, a committed one is clean again.
        box.cancelEdit();
        break;
      case Event::Up:
        notifies.push_back(box.step(+1));
        break;
      case Event::Down:
        notifies.push_back(box.step(-1));
        break;
    }
  }
  EXPECT_EQ(notifies, GetParam().notifies) << GetParam().name;
  EXPECT_EQ(box.value(), GetParam().value) << GetParam().name;
}

using E = Event;
// The flag records that the text changed, not that the value did: 5 typed over 0 and then 0 again
// still notifies on commit. In "typed then stepped" the first commit notifies, the step takes 5 to
// 6 and notifies, and the last commit is silent because the step cleared the flag. A silent step
// leaves the flag alone.
INSTANTIATE_TEST_SUITE_P(
    NumberBoxSequences, NumberBoxNotify,
    ::testing::Values(
        SequenceCase{"first commit of a new box", {E::Commit, E::Commit}, {true, false}, 0},
        SequenceCase{"typing alone is silent", {E::Type5}, {}, 0},
        SequenceCase{"edit back to the same value",
                     {E::Commit, E::Type5, E::Type0, E::Commit},
                     {true, true},
                     0},
        SequenceCase{"typing the text it shows is no edit",
                     {E::Commit, E::TypeSame, E::Commit},
                     {true, false},
                     0},
        SequenceCase{"a step notifies and clears", {E::Up, E::Commit}, {true, false}, 1},
        SequenceCase{
            "a silent step keeps the new box edited", {E::Down, E::Commit}, {false, true}, 0},
        SequenceCase{
            "typed then stepped", {E::Commit, E::Type5, E::Up, E::Commit}, {true, true, false}, 6},
        SequenceCase{"typed, stepped back to the old value",
                     {E::Commit, E::Type0, E::Type5, E::Down, E::Down, E::Commit},
                     {true, true, true, false},
                     3},
        SequenceCase{
            "escape drops the edit", {E::Commit, E::Type5, E::Escape, E::Commit}, {true, false}, 0},
        SequenceCase{"escape keeps a new box edited", {E::Type5, E::Escape, E::Commit}, {true}, 0},
        SequenceCase{"escape after a commit",
                     {E::Type5, E::Commit, E::Escape, E::Commit},
                     {true, false},
                     5}));

// A new box shows "0", a Float box too, until it is first committed or stepped.
TEST(NumberBoxStartUp, ShowsZeroUntilCommittedOrStepped) {
  Separators german(u',', u'.');
  NumberBoxModel box = Box(F, 10000);
  // Changing the type and Max does not reformat an untouched box.
  EXPECT_EQ(Narrow(box.text()), "0");
  box.edit(u"7");
  box.cancelEdit();
  EXPECT_EQ(Narrow(box.text()), "0");
  box.commit();
  EXPECT_EQ(Narrow(box.text()), "0,00");

  NumberBoxModel stepped = Box(F);
  // The step fails to move at Min, yet it still rewrites the text with decimals.
  stepped.step(-1);
  EXPECT_EQ(Narrow(stepped.text()), "0,00");
}

TEST(NumberBoxStartUp, DefaultsAndSettingsNeverNotify) {
  NumberBoxModel box;
  EXPECT_EQ(box.min(), 0);
  EXPECT_EQ(box.max(), 100);
  EXPECT_EQ(box.value(), 0);
  EXPECT_EQ(box.increment(), 1);
  EXPECT_EQ(box.decimalDigits(), 2);
  EXPECT_EQ(box.valueType(), I);
  // Settings that move the value show its text and keep the box edited.
  box.setMin(5);
  EXPECT_EQ(box.value(), 5);
  EXPECT_EQ(Narrow(box.text()), "5");
  // A Max below Min pulls Min down with it, so the bounds stay in order and the value of 5 follows
  // to 3.
  box.setMax(3);
  EXPECT_EQ(box.value(), 3);
  EXPECT_EQ(box.min(), 3);
  EXPECT_TRUE(box.commit());
}

// Comparisons with NaN are false, so a NaN bound could not clamp anything. Such settings leave the
// previous number in place.
TEST(NumberBoxSettings, IgnoreNonFiniteNumbers) {
  NumberBoxModel box;
  box.setMax(std::numeric_limits<double>::infinity());
  box.setMin(std::numeric_limits<double>::quiet_NaN());
  box.setIncrement(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(box.max(), 100);
  EXPECT_EQ(box.min(), 0);
  EXPECT_EQ(box.increment(), 1);
}

TEST(NumberBoxSettings, FloatValueBecomesWholeInAnIntegerBox) {
  Separators german(u',', u'.');
  NumberBoxModel box = Box(F);
  box.edit(u"2,5");
  box.commit();
  // Changing the type rounds 2.5 to the even 2 and rewrites the text at once, without another
  // commit.
  box.setValueType(I);
  EXPECT_EQ(box.value(), 2);
  EXPECT_EQ(Narrow(box.text()), "2");
}

// Bounds beyond the int64 range: still whole numbers, still plain digits.
TEST(NumberBoxHugeBounds, ShowsPlainDigits) {
  Separators german(u',', u'.');
  NumberBoxModel box;
  box.setMax(1e20);
  // Typed text reaches edit unfiltered: with the "e" dropped this would read 1999 instead of
  // infinity, which clamps to Max.
  box.edit(u"1e999");
  box.commit();
  EXPECT_EQ(box.value(), 1e20);
  EXPECT_EQ(Narrow(box.text()), "100000000000000000000");
  box.setValueType(F);
  EXPECT_EQ(Narrow(box.text()), "100000000000000000000,00");
  // Like every number text, 18 significant digits and zeros after them.
  box.setValueType(I);
  box.setMax(1e30);
  // This is 2 to the power of 70, exactly representable as a double. The value keeps it in full
  // although the text rounds it, so an Integer value must not be read back from its text.
  box.edit(u"1180591620717411303424");
  box.commit();
  EXPECT_EQ(box.value(), 0x1p70);
  EXPECT_EQ(Narrow(box.text()), "1180591620717411300000");
}

// In English notation "," is the thousands separator.
TEST(NumberBoxEnglish, ReadsTheLocalesNotation) {
  Separators english(u'.', u',');
  NumberBoxModel box = Box(F, 10000);
  box.edit(u"1,000.5");
  box.commit();
  EXPECT_EQ(box.value(), 1000.5);
  EXPECT_EQ(Narrow(box.text()), "1000.50");
  // The same characters give 47.99 in German notation; here the comma is skipped and 4799 results.
  box.edit(u"47,99");
  box.commit();
  EXPECT_EQ(box.value(), 4799);
}

}  // namespace
