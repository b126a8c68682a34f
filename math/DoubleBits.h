#pragma once

#include <bit>
#include <cstdint>

// Reading and writing the fields of a double for the portable math functions.
namespace PortableMath {

constexpr double kSmallestNormal = 2.2250738585072014e-308;

// 2^k for -1022 <= k <= 1023.
inline double PowerOfTwo(int k)
{
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// A positive normal x as mantissa * 2^exponent with the mantissa in [sqrt(2)/2, sqrt(2)).
struct FloatParts
{
  double mantissa;
  int exponent;
};

inline FloatParts Decompose(double x)
{
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int exponent = static_cast<int>(bits >> 52) - 1023;
  std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFFull;
  // Mantissas at or above sqrt(2) (fraction bits above 0x6A09E...) take the next exponent.
  const std::uint32_t high = static_cast<std::uint32_t>(fraction >> 32);
  const bool upper = ((high + 0x95F64u) & 0x100000u) != 0;
  if (upper)
    ++exponent;
  const std::uint64_t exponentBits = upper ? 0x3FEull : 0x3FFull;
  return {std::bit_cast<double>((exponentBits << 52) | fraction), exponent};
}

// The high 32 bits of a double, sign included.
inline std::int32_t HighWord(double x)
{
  return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
}

// x with its low 32 bits cleared.
inline double ClearLowWord(double x)
{
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0xFFFFFFFF00000000ull);
}

} // namespace PortableMath
