// The table-driven exponential must give exactly the bits of the long way wherever it answers,
// and answer for nearly every argument; otherwise the sound of every gain and shelf design would
// change, or the speed-up would not be one.

#include "math/ExponentialDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using PortableMath::Detail::ExpByTable;
using PortableMath::Detail::ExpLongWay;

struct Counts
{
  long answered = 0;
  long asked = 0;
};

// exp(hi + lo) both ways; false when the table answers with other bits.
bool Agrees(double hi, double lo, Counts& counts)
{
  ++counts.asked;
  double quick = 0.0;
  if (!ExpByTable(hi, lo, quick))
    return true;
  ++counts.answered;
  return quick == ExpLongWay(hi, lo);
}

// hi and lo as Exp10 and Pow form them: hi + lo is a product y * c carried as two doubles.
void SplitProduct(double y, double c, double& hi, double& lo)
{
  const double p = y * c;
  const long double exact = static_cast<long double>(y) * static_cast<long double>(c);
  hi = p;
  lo = static_cast<double>(exact - static_cast<long double>(p));
  const double sum = hi + lo;
  lo = lo - (sum - hi);
  hi = sum;
}

TEST(ExpByTable, GivesTheLongWaysBitsOverRandomArguments)
{
  struct Range
  {
    double low;
    double high;
  };
  const Range ranges[] = {{-8.0, 8.0}, {-1.2, 1.2}, {-0.02, 0.02}, {-1e-9, 1e-9}};
  std::mt19937_64 random(17);
  for (const Range& range : ranges)
  {
    std::uniform_real_distribution<double> value(range.low, range.high);
    std::uniform_real_distribution<double> fraction(-0.5, 0.5);
    Counts counts;
    for (int i = 0; i < 400000; ++i)
    {
      const double hi = value(random);
      const double lo = fraction(random) * (std::nextafter(std::fabs(hi), 1e300) - std::fabs(hi));
      ASSERT_TRUE(Agrees(hi, lo, counts)) << "hi " << hi << " lo " << lo;
    }
    EXPECT_GT(counts.answered, counts.asked * 95 / 100) << "range " << range.low << " .. " << range.high;
  }
}

// Every level from -120 to +120 dB in steps of 0.01 dB, as 10^(dB/40) (shelf and peak designs) and
// 10^(dB/20) (levels): y ln 10 as two doubles. The table serves |y ln 10| < 8 (about +-69 dB as a
// level), which counts for the share it answers.
TEST(ExpByTable, GivesTheLongWaysBitsForEveryLevelStep)
{
  constexpr double kLn10 = 2.302585092994046;
  Counts counts;
  Counts beyond;
  for (int step = -12000; step <= 12000; ++step)
  {
    const double db = step * 0.01;
    for (const double divisor : {40.0, 20.0})
    {
      double hi = 0.0;
      double lo = 0.0;
      SplitProduct(db / divisor, kLn10, hi, lo);
      Counts& tally = std::fabs(hi) < 8.0 ? counts : beyond;
      ASSERT_TRUE(Agrees(hi, lo, tally)) << db << " dB / " << divisor;
    }
  }
  EXPECT_GT(counts.answered, counts.asked * 95 / 100);
  EXPECT_EQ(beyond.answered, 0);
}

TEST(ExpByTable, LeavesLargeAndSpecialArgumentsToTheLongWay)
{
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double result = 0.0;
  for (const double hi : {8.0, -8.0, 700.0, -700.0, std::nan(""), kInfinity, -kInfinity})
    EXPECT_FALSE(ExpByTable(hi, 0.0, result)) << hi;
}

TEST(ExpByTable, IsExactAtZero)
{
  double result = 0.0;
  ASSERT_TRUE(ExpByTable(0.0, 0.0, result));
  EXPECT_EQ(result, 1.0);
}

} // namespace
