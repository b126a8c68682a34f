// The level conversions on the level units, whose digits the engine's bits rest on.

#include "math/LevelMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LevelUnits, ConversionsUseTheFactorsAsWritten)
{
  struct Case
  {
    double db;
    double linear;
  };
  for (const Case c : {Case{0.0, 1.0}, Case{-20.0, 0.1}, Case{6.0, 1.9952623149688795}, Case{-30.0, 0.0316227766}})
    EXPECT_NEAR(DbToLinear(c.db), c.linear, 1e-10) << c.db << " dB";
  EXPECT_EQ(DbToLinear(-6.0), std::exp(-6.0 * 0.1151292546497));
  EXPECT_EQ(LinearToDb(0.5), std::log(0.5) * 8.685889638065037);
}

} // namespace
