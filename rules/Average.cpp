// placeholder
#include "rules/Average.h"
namespace rules { std::u16string CalculateAverage(double, double, double, double, double, double) { return u"?"; } }
