// placeholder: replaced by the real number rules
#include "rules/Numbers.h"
#include <cmath>
#include <cstdio>
namespace rules {

std::int64_t RoundToInt64(Extended x) { return std::llrintl(x); }
std::u16string Int64ToText(std::int64_t n) { auto s = std::to_string(n); return {s.begin(), s.end()}; }
std::u16string FloatToGeneralText(Extended x) { char b[64]; std::snprintf(b, 64, "%.15Lg", x); std::string s(b); return {s.begin(), s.end()}; }
std::u16string FloatToFixedText(double x, int d) { char b[64]; std::snprintf(b, 64, "%.*f", d, x); std::string s(b); return {s.begin(), s.end()}; }
std::optional<double> ParseLocaleNumber(std::u16string_view t) { std::string s(t.begin(), t.end()); if (s.empty()) return std::nullopt; return std::strtod(s.c_str(), nullptr); }
std::u16string NormalizeLocaleNumberText(std::u16string_view t) { return std::u16string(t); }
}
