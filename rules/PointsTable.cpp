// placeholder
#include "rules/PointsTable.h"
#include "rules/Numbers.h"
namespace rules { PointsTable CalculatePointsTable(double) { return {}; } std::u16string GradeText(int row) { return Int64ToText(row + 1); } }
