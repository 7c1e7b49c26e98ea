// placeholder
#include "rules/Startup.h"
#include "rules/Numbers.h"
namespace rules { void InitNumberEnvironment(char16_t d, char16_t t) { DecimalSeparator = d; ThousandSeparator = t; } }
