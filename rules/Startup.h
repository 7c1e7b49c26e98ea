#pragma once

namespace rules {

// Puts the floating-point environment in force on the calling thread: extended precision, round
// to nearest even, every exception masked (x87 control word 0x033F where there is an x87 unit).
// Then fixes the two separators. Called once, before the first window is created.
void InitNumberEnvironment(char16_t decimalSeparator, char16_t thousandSeparator);

}  // namespace rules
