#pragma once

// The two ways the accurate exponential behind Pow and Exp10 is computed, apart so that tests can
// hold them against each other: exp(hi + lo) for |lo| <= ulp(hi).
namespace PortableMath::Detail {

// The table-driven way: false where it cannot be sure of the rounding (or for |hi| >= 8).
bool ExpByTable(double hi, double lo, double& result);

// The long way, for every argument.
double ExpLongWay(double hi, double lo);

} // namespace PortableMath::Detail
