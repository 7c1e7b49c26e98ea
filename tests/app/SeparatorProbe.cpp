// Runs the program's start-up of the number environment and prints the two separators in hex.
#include <cstdio>

#include "app/NumberEnvironment.h"
#include "rules/Numbers.h"

int main() {
  StartNumberEnvironment();
  std::printf("%04x %04x\n", static_cast<unsigned>(rules::DecimalSeparator),
              static_cast<unsigned>(rules::ThousandSeparator));
  return 0;
}
