#pragma once

#include "dsp/math/PortableMath.h"

#include <cmath>

// The level units of the whole system. The factors keep their digits as written: the engine's
// bit-exact output rests on these very values, not on the closest doubles to ln(10) / 20 and
// 20 / ln(10). The exponential and logarithm are the portable ones, so a level converts to the
// same bits on every platform.

// ln(10) / 20 to 13 digits: exp(dB x kDbToLinear) is the linear factor of a level in dB.
inline constexpr double kDbToLinear = 0.1151292546497;
// 20 / ln(10): log(|x|) x kLinearToDb is the level in dB of a linear value x.
inline constexpr double kLinearToDb = 8.685889638065037;

inline double DbToLinear(double db)
{
  return PortableMath::Exp(db * kDbToLinear);
}

// -infinity for 0; the sign of the value is ignored.
inline double LinearToDb(double linear)
{
  return PortableMath::Log(std::fabs(linear)) * kLinearToDb;
}
