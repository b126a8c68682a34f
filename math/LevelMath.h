#pragma once

#include "math/LevelUnits.h"
#include "math/PortableMath.h"

#include <cmath>

// Level conversions on the portable exponential and logarithm, so a level converts to the same
// bits on every platform.

inline double DbToLinear(double db)
{
  return PortableMath::Exp(db * kDbToLinear);
}

// -infinity for 0; the sign of the value is ignored.
inline double LinearToDb(double linear)
{
  return PortableMath::Log(std::fabs(linear)) * kLinearToDb;
}
