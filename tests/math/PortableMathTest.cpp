// The portable math functions against long double references: within 2 ulp over dense samples of
// the ranges the engine, the filter designs and the parameters use, plus the special values.

#include "math/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <numbers>

namespace {


// The references are glibc's long double functions; MinGW's come from the x87 unit, whose sine
// and tangent lose accuracy near multiples of pi. Our functions give the same bits on every
// platform (the output-hash and cross-platform render tests show it), so checking them once is
// enough.
#if defined(_WIN32)
#define VQ_REQUIRE_ACCURATE_REFERENCE() GTEST_SKIP() << "no accurate long double reference here"
#else
#define VQ_REQUIRE_ACCURATE_REFERENCE() (void)0
#endif

// |actual - exact| in units of the last place of the exact value rounded to double.
long double UlpError(double actual, long double exact)
{
  const double rounded = static_cast<double>(exact);
  if (rounded == 0.0)
    return actual == 0.0 ? 0.0L : std::numeric_limits<long double>::infinity();
  const double ulp = std::nextafter(std::fabs(rounded), std::numeric_limits<double>::infinity()) - std::fabs(rounded);
  return std::fabs(static_cast<long double>(actual) - exact) / ulp;
}

struct Range
{
  const char* use;
  double low;
  double high;
};

// Samples a range evenly and at random (both in value and, for ranges spanning octaves, in
// logarithm), and returns the largest error seen.
template <typename Ours, typename Exact>
long double WorstError(const Range& range, Ours ours, Exact exact, double& worstAt)
{
  constexpr int kEven = 50000;
  constexpr int kRandom = 50000;
  std::mt19937_64 generator(0x5EED);
  std::uniform_real_distribution<double> uniform(range.low, range.high);
  long double worst = 0.0L;
  auto check = [&](double x) {
    const long double error = UlpError(ours(x), exact(static_cast<long double>(x)));
    if (error > worst)
    {
      worst = error;
      worstAt = x;
    }
  };
  for (int i = 0; i <= kEven; ++i)
    check(range.low + (range.high - range.low) * (static_cast<double>(i) / kEven));
  for (int i = 0; i < kRandom; ++i)
    check(uniform(generator));
  if (range.low > 0.0)
  {
    std::uniform_real_distribution<double> logUniform(std::log(range.low), std::log(range.high));
    for (int i = 0; i < kRandom; ++i)
      check(std::exp(logUniform(generator)));
  }
  return worst;
}

TEST(PortableMath, ExpWithinTwoUlp)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  const Range ranges[] = {
    {"gains in dB times ln(10)/20", -30.0, 30.0},
    {"smoothing and time-constant coefficients", -1.0, -1.0e-7},
    {"one-pole poles", -std::numbers::pi, 0.0},
    {"compressor gain reduction", -10.0, 0.0},
    {"the whole double range", -745.0, 709.7},
    {"near zero", -1.0e-6, 1.0e-6},
  };
  for (const Range& range : ranges)
  {
    double at = 0.0;
    const long double worst = WorstError(range, PortableMath::Exp, [](long double x) { return std::exp(x); }, at);
    EXPECT_LE(worst, 2.0L) << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
  }
}

TEST(PortableMath, LogWithinTwoUlp)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  const Range ranges[] = {
    {"detector levels", 1.0e-12, 100.0},
    {"level ratios near 1", 0.9, 1.1},
    {"parameter ranges", 1.0, 100000.0},
    {"tiny and huge", 1.0e-300, 1.0e300},
    {"subnormal", 1.0e-320, 2.0e-308},
  };
  for (const Range& range : ranges)
  {
    double at = 0.0;
    const long double worst = WorstError(range, PortableMath::Log, [](long double x) { return std::log(x); }, at);
    EXPECT_LE(worst, 2.0L) << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
  }
}

TEST(PortableMath, PowWithinTwoUlp)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  struct Case
  {
    const char* use;
    double base;
    Range exponents;
  };
  const Case cases[] = {
    {"10^(dB/40) of the filter designs", 10.0, {"", -1.0, 1.0}},
    {"0.01^(1/(rate time)) of the envelope followers", 0.01, {"", 1.0e-7, 1.0}},
    {"results up to e^+-62", 10.0, {"", -27.0, 27.0}},
    {"base 2", 2.0, {"", -1070.0, 1023.0}},
  };
  for (const Case& c : cases)
  {
    double at = 0.0;
    const double base = c.base;
    const long double worst = WorstError(
      c.exponents, [base](double y) { return PortableMath::Pow(base, y); },
      [base](long double y) { return std::pow(static_cast<long double>(base), y); }, at);
    EXPECT_LE(worst, 2.0L) << c.use << ": " << static_cast<double>(worst) << " ulp at exponent " << at;
  }
  // Beyond |y log x| = 64 the rounding of log's small correction term, multiplied by y, adds up.
  {
    double at = 0.0;
    const long double worst = WorstError(
      {"", -300.0, 300.0}, [](double y) { return PortableMath::Pow(10.0, y); },
      [](long double y) { return std::pow(10.0L, y); }, at);
    EXPECT_LE(worst, 3.0L) << "10^y for large y: " << static_cast<double>(worst) << " ulp at exponent " << at;
  }
  // Shaped parameters: a normalised value in [0, 1] to a fixed power.
  for (double exponent : {0.25, 0.5, 1.0 / 3.0, 2.0, 3.0, 4.5})
  {
    double at = 0.0;
    const long double worst = WorstError(
      {"", 1.0e-6, 1.0}, [exponent](double n) { return PortableMath::Pow(n, exponent); },
      [exponent](long double n) { return std::pow(n, static_cast<long double>(exponent)); }, at);
    EXPECT_LE(worst, 2.0L) << "n^" << exponent << ": " << static_cast<double>(worst) << " ulp at " << at;
  }
}

TEST(PortableMath, Exp10WithinTwoUlp)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  const Range ranges[] = {
    {"A = 10^(dB/40) of the level and shelf designs", -1.0, 1.0},
    {"wide", -300.0, 300.0},
  };
  for (const Range& range : ranges)
  {
    double at = 0.0;
    const long double worst =
      WorstError(range, PortableMath::Exp10, [](long double y) { return std::pow(10.0L, y); }, at);
    EXPECT_LE(worst, 2.0L) << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
  }
}

// Exp10 and Pow carry their results to well beyond double precision and round once, so they
// return the correctly rounded value almost always; a filter pole close to the unit circle
// magnifies a last-bit difference in its design, so this keeps the sound of designs close to
// what a correctly rounding library gives.
TEST(PortableMath, Exp10AndPowAreCorrectlyRoundedAlmostAlways)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  std::mt19937_64 generator(42);
  std::uniform_real_distribution<double> exponents(-0.6, 0.6);
  int misrounded = 0;
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i)
  {
    const double y = exponents(generator);
    const double exact = static_cast<double>(std::pow(10.0L, static_cast<long double>(y)));
    misrounded += PortableMath::Exp10(y) != exact;
    misrounded += PortableMath::Pow(0.01, y) != static_cast<double>(std::pow(static_cast<long double>(0.01), static_cast<long double>(y)));
  }
  // Long double itself rounds the reference wrongly in about 1 case in 1000; a library rounding
  // within 1 ulp but not carrying extra bits misses in about 1 case in 10.
  EXPECT_LT(misrounded, 2 * kCount / 200);
}

TEST(PortableMath, CircularFunctionsWithinTwoUlp)
{
  VQ_REQUIRE_ACCURATE_REFERENCE();
  const Range ranges[] = {
    {"Cookbook w0 = 2 pi f", 1.0e-6, std::numbers::pi},
    {"Butterworth pi f", 1.0e-7, 0.4999 * std::numbers::pi},
    {"negative angles", -std::numbers::pi, 0.0},
    {"several turns", -100.0, 100.0},
    {"large arguments", 1.0e3, 8.0e5},
  };
  for (const Range& range : ranges)
  {
    double at = 0.0;
    long double worst = WorstError(range, PortableMath::Sin, [](long double x) { return std::sin(x); }, at);
    EXPECT_LE(worst, 2.0L) << "sin, " << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
    worst = WorstError(range, PortableMath::Cos, [](long double x) { return std::cos(x); }, at);
    EXPECT_LE(worst, 2.0L) << "cos, " << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
    worst = WorstError(range, PortableMath::Tan, [](long double x) { return std::tan(x); }, at);
    EXPECT_LE(worst, 2.0L) << "tan, " << range.use << ": " << static_cast<double>(worst) << " ulp at " << at;
  }
}

TEST(PortableMath, SpecialValues)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* what;
    double actual;
    double expected;
  };
  const Case cases[] = {
    {"exp(0)", PortableMath::Exp(0.0), 1.0},
    {"exp(-0)", PortableMath::Exp(-0.0), 1.0},
    {"exp(1000)", PortableMath::Exp(1000.0), inf},
    {"exp(-1000)", PortableMath::Exp(-1000.0), 0.0},
    {"exp(inf)", PortableMath::Exp(inf), inf},
    {"exp(-inf)", PortableMath::Exp(-inf), 0.0},
    {"log(1)", PortableMath::Log(1.0), 0.0},
    {"log(0)", PortableMath::Log(0.0), -inf},
    {"log(inf)", PortableMath::Log(inf), inf},
    {"pow(x, 0)", PortableMath::Pow(123.0, 0.0), 1.0},
    {"pow(1, y)", PortableMath::Pow(1.0, 1.0e300), 1.0},
    {"pow(0, 2)", PortableMath::Pow(0.0, 2.0), 0.0},
    {"pow(0, -1)", PortableMath::Pow(0.0, -1.0), inf},
    {"pow(-2, 3)", PortableMath::Pow(-2.0, 3.0), -8.0},
    {"pow(-2, 2)", PortableMath::Pow(-2.0, 2.0), 4.0},
    {"pow(10, 400)", PortableMath::Pow(10.0, 400.0), inf},
    {"pow(10, -400)", PortableMath::Pow(10.0, -400.0), 0.0},
    {"pow(2, 10)", PortableMath::Pow(2.0, 10.0), 1024.0},
    {"pow(10, 2)", PortableMath::Pow(10.0, 2.0), 100.0},
    {"pow(3, 0.5)", PortableMath::Pow(3.0, 0.5), std::sqrt(3.0)},
    {"pow(-3, 2)", PortableMath::Pow(-3.0, 2.0), 9.0},
    {"10^0", PortableMath::Exp10(0.0), 1.0},
    {"10^3", PortableMath::Exp10(3.0), 1000.0},
    {"10^-1", PortableMath::Exp10(-1.0), 0.1},
    {"10^400", PortableMath::Exp10(400.5), inf},
    {"sin(0)", PortableMath::Sin(0.0), 0.0},
    {"cos(0)", PortableMath::Cos(0.0), 1.0},
    {"tan(0)", PortableMath::Tan(0.0), 0.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.actual, c.expected) << c.what;
  for (double value : {PortableMath::Exp(nan), PortableMath::Log(nan), PortableMath::Log(-1.0),
                       PortableMath::Pow(nan, 2.0), PortableMath::Pow(-2.0, 0.5), PortableMath::Sin(inf),
                       PortableMath::Cos(nan), PortableMath::Tan(-inf)})
    EXPECT_TRUE(std::isnan(value));
}

} // namespace
