#pragma once

// The level units of the whole system. The factors keep their digits as written: the engine's
// bit-exact output rests on these very values, not on the closest doubles to ln(10) / 20 and
// 20 / ln(10). The conversions themselves are in math/LevelMath.h, on the portable exponential
// and logarithm.

// ln(10) / 20 to 13 digits: exp(dB x kDbToLinear) is the linear factor of a level in dB.
inline constexpr double kDbToLinear = 0.1151292546497;
// 20 / ln(10): log(|x|) x kLinearToDb is the level in dB of a linear value x.
inline constexpr double kLinearToDb = 8.685889638065037;
