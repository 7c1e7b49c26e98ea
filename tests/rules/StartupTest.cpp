#include "rules/Startup.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/Notation.h"

namespace rules::testing {
namespace {

#if defined(__i386__) || defined(__x86_64__)
// Saves the x87 and SSE control registers and puts them back when it goes.
class FloatingPointControlGuard {
 public:
  FloatingPointControlGuard() {
    asm volatile("fnstcw %0" : "=m"(x87_));
    asm volatile("stmxcsr %0" : "=m"(sse_));
  }
  ~FloatingPointControlGuard() {
    asm volatile("fldcw %0" : : "m"(x87_));
    asm volatile("ldmxcsr %0" : : "m"(sse_));
  }
  FloatingPointControlGuard(const FloatingPointControlGuard&) = delete;
  FloatingPointControlGuard& operator=(const FloatingPointControlGuard&) = delete;

 private:
  std::uint16_t x87_ = 0;
  std::uint32_t sse_ = 0;
};

TEST(InitNumberEnvironment, SetsTheControlWordsAndSeparators) {
  const FloatingPointControlGuard controlGuard;
  const SeparatorGuard separatorGuard(u'.', u',');
  // A different environment first, so the call has something to change.
  const std::uint16_t singlePrecisionTowardZero = 0x0C7F;
  asm volatile("fldcw %0" : : "m"(singlePrecisionTowardZero));
  const std::uint32_t sseTowardZeroFlushing = 0xFF80;
  asm volatile("ldmxcsr %0" : : "m"(sseTowardZeroFlushing));

  InitNumberEnvironment(u',', u'\u202F');

  std::uint16_t x87 = 0;
  std::uint32_t sse = 0;
  asm volatile("fnstcw %0" : "=m"(x87));
  asm volatile("stmxcsr %0" : "=m"(sse));
  EXPECT_EQ(x87 & ~0x0040, 0x033F);   // bit 6 is reserved and always reads as one
  EXPECT_EQ(sse & 0xFFC0u, 0x1F80u);  // rounding, masks, flush-to-zero; not the sticky flags
  EXPECT_EQ(DecimalSeparator, u',');
  EXPECT_EQ(ThousandSeparator, u'\u202F');
}
#else
TEST(InitNumberEnvironment, SetsTheSeparators) {
  const SeparatorGuard separatorGuard(u'.', u',');
  InitNumberEnvironment(u',', u'\u202F');
  EXPECT_EQ(DecimalSeparator, u',');
  EXPECT_EQ(ThousandSeparator, u'\u202F');
}
#endif

}  // namespace
}  // namespace rules::testing
