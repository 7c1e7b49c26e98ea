#include "rules/Startup.h"

#include <cfenv>
#include <cstdint>

#include "rules/Numbers.h"

namespace rules {

void InitNumberEnvironment(char16_t decimalSeparator, char16_t thousandSeparator) {
#if defined(__i386__) || defined(__x86_64__)
  // x87: 64-bit significand, round to nearest even, all six exceptions masked.
  const std::uint16_t x87ControlWord = 0x033F;
  asm volatile("fldcw %0" : : "m"(x87ControlWord));
#if defined(__SSE__)
  // SSE: round to nearest, all exceptions masked, subnormals kept (no flush to zero).
  const std::uint32_t sseControl = 0x1F80;
  asm volatile("ldmxcsr %0" : : "m"(sseControl));
#endif
#else
  std::fesetround(FE_TONEAREST);
  std::fenv_t environment;
  std::feholdexcept(&environment);  // non-stop mode: no exception traps
#endif
  DecimalSeparator = decimalSeparator;
  ThousandSeparator = thousandSeparator;
}

}  // namespace rules
