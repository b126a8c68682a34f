// SinCos shares one argument reduction between the sine and the cosine; the designs that use it
// must get exactly the bits of Sin and Cos, or their sound would change.

#include "math/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace {

bool SameBits(double a, double b)
{
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectSinAndCos(double x)
{
  double sine = 0.0;
  double cosine = 0.0;
  PortableMath::SinCos(x, sine, cosine);
  EXPECT_TRUE(SameBits(sine, PortableMath::Sin(x))) << x;
  EXPECT_TRUE(SameBits(cosine, PortableMath::Cos(x))) << x;
}

TEST(SinCos, GivesTheBitsOfSinAndCosInEveryQuadrant)
{
  std::mt19937_64 random(3);
  for (const double limit : {1e-9, 0.8, 3.2, 7.0, 100.0, 1e6, 1e9})
  {
    std::uniform_real_distribution<double> value(-limit, limit);
    for (int i = 0; i < 20000; ++i)
      ExpectSinAndCos(value(random));
  }
}

TEST(SinCos, GivesTheBitsOfSinAndCosForSpecialValues)
{
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {0.0, -0.0, 1e-300, -1e-300, 0.7853981633974483, 1.5707963267948966, 3.141592653589793,
                         -3.141592653589793, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
  {
    double sine = 0.0;
    double cosine = 0.0;
    PortableMath::SinCos(x, sine, cosine);
    if (x != x || x == inf || x == -inf)
    {
      EXPECT_TRUE(sine != sine && cosine != cosine) << x;
      continue;
    }
    ExpectSinAndCos(x);
  }
}

} // namespace
