// placeholder
#include "rules/Grade.h"
namespace rules { GradeLines CalculateGrade(double, double) { return {u"?", u"?"}; } }
