#include "math/PortableMath.h"

#include "math/DoubleBits.h"
#include "math/ExpTable.h"
#include "math/ExponentialDetail.h"

#include <cmath>
#include <limits>

// The exponential and the logarithm follow the classic Remez-polynomial reductions (as in Sun's
// freely distributed fdlibm): exp reduces x = k ln 2 + r with |r| <= ln 2 / 2 and evaluates a
// rational form of exp(r) whose polynomial error is below 2^-59; log reduces x = 2^k (1 + f) with
// sqrt(2)/2 <= 1 + f < sqrt(2) and evaluates log(1 + f) through s = f / (2 + f). Pow carries
// log(x) as a sum of two doubles so that y log(x) keeps about 100 bits before the exponential.

namespace PortableMath {
namespace {

constexpr double kLn2Hi = 6.93147180369123816490e-01; // 32 leading bits: k * kLn2Hi is exact
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kOverflow = 7.09782712893383973096e+02;
constexpr double kUnderflow = -7.45133219101941108420e+02;
constexpr double kP1 = 1.66666666666666019037e-01;
constexpr double kP2 = -2.77777777770155933842e-03;
constexpr double kP3 = 6.61375632143793436117e-05;
constexpr double kP4 = -1.65339022054652515390e-06;
constexpr double kP5 = 4.13813679705723846039e-08;

constexpr double kLg1 = 6.666666666666735130e-01;
constexpr double kLg2 = 3.999999999940941908e-01;
constexpr double kLg3 = 2.857142874366239149e-01;
constexpr double kLg4 = 2.222219843214978396e-01;
constexpr double kLg5 = 1.818357216161805012e-01;
constexpr double kLg6 = 1.531383769920937332e-01;
constexpr double kLg7 = 1.479819860511658591e-01;
constexpr double kTwo54 = 1.80143985094819840000e+16;

// y * 2^k for a y in [0.5, 2] and the k of a result in range: the scaling is exact except for a
// subnormal result, where the last multiplication rounds once.
double Scale(double y, int k)
{
  if (k > 1023)
    return y * 2.0 * PowerOfTwo(k - 1);
  if (k >= -1021)
    return y * PowerOfTwo(k);
  return (y * PowerOfTwo(k + 1000)) * PowerOfTwo(-1000);
}

// exp(hi - lo) for |hi - lo| <= ln 2 / 2 given as hi and a small correction lo, times 2^k.
double ExpReduced(double hi, double lo, int k)
{
  const double r = hi - lo;
  const double t = r * r;
  const double c = r - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
  const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  return Scale(y, k);
}

int NearestInteger(double x)
{
  return static_cast<int>(x < 0.0 ? x - 0.5 : x + 0.5);
}

// exp(x + tail) for |tail| far below ulp(x) * 2^10; 0 or infinity outside the double range.
double ExpWithTail(double x, double tail)
{
  if (x != x)
    return x + x;
  if (x > kOverflow)
    return std::numeric_limits<double>::infinity();
  if (x < kUnderflow)
    return 0.0;
  const int k = NearestInteger(x * kInvLn2);
  const double dk = k;
  const double hi = x - dk * kLn2Hi;
  const double lo = dk * kLn2Lo - tail;
  return ExpReduced(hi, lo, k);
}

// Two doubles whose sum is the exact sum or product of two doubles (Knuth, Dekker).
struct TwoDoubles
{
  double hi;
  double lo;
};

TwoDoubles TwoSum(double a, double b)
{
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

TwoDoubles Split(double a)
{
  const double c = 134217729.0 * a; // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

TwoDoubles TwoProduct(double a, double b)
{
  const double p = a * b;
  const TwoDoubles sa = Split(a);
  const TwoDoubles sb = Split(b);
  const double e = ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
  return {p, e};
}

// exp(hi + lo) for |lo| <= ulp(hi): the table when it is certain of the rounding, otherwise the long
// way; both give the same bits.
double ExpAccurate(double hi, double lo)
{
  double quick;
  if (Detail::ExpByTable(hi, lo, quick))
    return quick;
  return Detail::ExpLongWay(hi, lo);
}

// log(x) as hi + lo for a finite x > 0, to about 2^-60 relative.
TwoDoubles LogAsTwoDoubles(double x)
{
  int k = 0;
  if (x < kSmallestNormal)
  {
    k -= 54;
    x *= kTwo54;
  }
  const FloatParts parts = Decompose(x);
  k += parts.exponent;
  const double f = parts.mantissa - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
  const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
  const double r = t2 + t1;
  // log(1 + f) = f - f^2/2 + s (f^2/2 + R), with f^2/2 exact as two doubles.
  const TwoDoubles square = TwoProduct(f, f);
  const double halfSquare = 0.5 * square.hi;
  const double halfSquareLo = 0.5 * square.lo;
  const double correction = s * (halfSquare + r);
  const TwoDoubles head = TwoSum(f, -halfSquare);
  const double dk = k;
  const TwoDoubles sum = TwoSum(dk * kLn2Hi, head.hi);
  const double lo = sum.lo + ((head.lo + (correction - halfSquareLo)) + dk * kLn2Lo);
  const double hi = sum.hi + lo;
  return {hi, lo - (hi - sum.hi)};
}

bool IsWholeNumber(double y)
{
  // Doubles of magnitude 2^52 and above are all whole numbers.
  if (!(y > -4503599627370496.0 && y < 4503599627370496.0))
    return y == y && y - y == 0.0;
  return static_cast<double>(static_cast<long long>(y)) == y;
}

bool IsOddWholeNumber(double y)
{
  if (!(y > -9007199254740992.0 && y < 9007199254740992.0))
    return false;
  return IsWholeNumber(y) && (static_cast<long long>(y) & 1) != 0;
}

} // namespace

namespace Detail {

// exp(hi + lo) quickly, when the result's rounding is certain: returns false otherwise (and for
// |hi| >= 8), and ExpAccurate below then computes it the long way. With hi + lo = (64 m + j) ln2/64
// + r, |r| <= ln2/128, exp(hi + lo) = 2^m 2^(j/64) e^r, the table giving 2^(j/64) to about 106 bits
// and e^r - 1 = r + r^2 (1/2 + r/6 + ... + r^5/5040) carried past the leading r: the sum, T + T r
// with T r an exact product, is within about 2^-66 of the exact value, relative. The result is
// taken only when every value within 2^-60 of it (relative) rounds to the same double. Then
// ExpAccurate, whose own error stays below about 2^-66, rounds to that double too, so both give the
// same bits; about one argument in a hundred lies that close to a rounding boundary and takes the
// long way.
bool ExpByTable(double hi, double lo, double& result)
{
  constexpr double kSixtyFourOverLn2 = 64.0 * kInvLn2;
  constexpr double kLn2Over64Hi = kLn2Hi / 64.0; // 32 leading bits: k times it is exact
  constexpr double kLn2Over64Lo = kLn2Lo / 64.0;
  constexpr double kMargin = 8.673617379884035e-19; // 2^-60
  if (!(hi > -8.0 && hi < 8.0))
    return false;
  const int k = NearestInteger(hi * kSixtyFourOverLn2);
  const double dk = k;
  const TwoDoubles head = TwoSum(hi, -(dk * kLn2Over64Hi));
  const TwoDoubles r = TwoSum(head.hi, head.lo + (lo - dk * kLn2Over64Lo));
  const double x = r.hi;
  const double q =
    x * x *
    (0.5 + x * (1.0 / 6.0 + x * (1.0 / 24.0 + x * (1.0 / 120.0 + x * (1.0 / 720.0 + x * (1.0 / 5040.0))))));
  const double rest = r.lo + q;
  const int m = k >> 6; // floor(k / 64)
  const TwoDoubleConstant t = kExp2Sixtyfourths[k - 64 * m];
  const TwoDoubles product = TwoProduct(t.hi, x);
  const TwoDoubles sum = TwoSum(t.hi, product.hi);
  const double tail = sum.lo + (product.lo + (t.lo + (t.hi * rest + t.lo * (x + rest))));
  const double margin = sum.hi * kMargin;
  const double above = sum.hi + (tail + margin);
  const double below = sum.hi + (tail - margin);
  if (above != below)
    return false;
  result = above * PowerOfTwo(m);
  return true;
}

// exp(hi + lo) for |lo| <= ulp(hi), carried to about 2^-66 and rounded once: the result is the
// correctly rounded one but for arguments within about 2^-13 ulp of a rounding boundary. With
// r = hi + lo - k ln 2 as two doubles, e^(r/8) - 1 comes from its Taylor series (|r/8| < 0.044:
// ten terms) and three exact-product squarings, (e^x - 1)(e^x + 1) = e^2x - 1, restore e^r - 1.
double ExpLongWay(double hi, double lo)
{
  if (hi != hi)
    return hi + hi;
  if (hi > kOverflow)
    return std::numeric_limits<double>::infinity();
  if (hi < kUnderflow)
    return 0.0;
  const int k = NearestInteger(hi * kInvLn2);
  const double dk = k;
  const TwoDoubles kLnLo = TwoProduct(dk, kLn2Lo);
  const TwoDoubles head = TwoSum(hi - dk * kLn2Hi, -kLnLo.hi);
  const double tail = head.lo + (lo - kLnLo.lo);
  const double rHi = head.hi + tail;
  const double rLo = tail - (rHi - head.hi);

  const double a = 0.125 * rHi;
  const double b = 0.125 * rLo;
  const TwoDoubles square = TwoProduct(a, a);
  const double higher =
    a * a * a *
    (1.0 / 6.0 +
     a * (1.0 / 24.0 + a * (1.0 / 120.0 + a * (1.0 / 720.0 + a * (1.0 / 5040.0 + a * (1.0 / 40320.0 + a / 362880.0))))));
  const TwoDoubles m0 = TwoSum(a, 0.5 * square.hi);
  double mLoSum = m0.lo + (b + (0.5 * square.lo + (a * b + higher)));
  double mHi = m0.hi + mLoSum;
  double mLo = mLoSum - (mHi - m0.hi);
  for (int i = 0; i < 3; ++i)
  {
    const TwoDoubles p = TwoProduct(mHi, mHi);
    const TwoDoubles t = TwoSum(2.0 * mHi, p.hi);
    mLoSum = t.lo + (2.0 * mLo + (p.lo + 2.0 * mHi * mLo));
    mHi = t.hi + mLoSum;
    mLo = mLoSum - (mHi - t.hi);
  }
  const TwoDoubles one = TwoSum(1.0, mHi);
  return Scale(one.hi + (one.lo + mLo), k);
}

} // namespace Detail

double Exp(double x)
{
  if (x != x)
    return x + x;
  if (x > kOverflow)
    return std::numeric_limits<double>::infinity();
  if (x < kUnderflow)
    return 0.0;
  const double absX = x < 0.0 ? -x : x;
  if (absX < 3.7252902984e-09) // 2^-28: 1 + x is exp(x) rounded
    return 1.0 + x;
  if (absX <= 0.5 * kLn2Hi)
  {
    const double t = x * x;
    const double c = x - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
    return 1.0 - ((x * c) / (c - 2.0) - x);
  }
  return ExpWithTail(x, 0.0);
}

double Log(double x)
{
  if (x != x)
    return x + x;
  if (x < 0.0)
    return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0)
    return -std::numeric_limits<double>::infinity();
  if (x == std::numeric_limits<double>::infinity())
    return x;

  int k = 0;
  if (x < kSmallestNormal)
  {
    k -= 54;
    x *= kTwo54;
  }
  const FloatParts parts = Decompose(x);
  k += parts.exponent;
  const double f = parts.mantissa - 1.0;
  const double dk = k;
  if (f == 0.0)
    return dk * kLn2Hi + dk * kLn2Lo;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
  const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
  const double r = t2 + t1;
  const double halfSquare = 0.5 * f * f;
  return dk * kLn2Hi - ((halfSquare - (s * (halfSquare + r) + dk * kLn2Lo)) - f);
}

double Pow(double x, double y)
{
  if (y == 0.0 || x == 1.0)
    return 1.0;
  if (x != x || y != y)
    return x + y;
  const double inf = std::numeric_limits<double>::infinity();
  double sign = 1.0;
  if (x < 0.0)
  {
    if (!IsWholeNumber(y))
      return std::numeric_limits<double>::quiet_NaN();
    if (IsOddWholeNumber(y))
      sign = -1.0;
    x = -x;
  }
  if (x == 0.0)
    return sign * (y > 0.0 ? 0.0 : inf);
  if (x == inf)
    return sign * (y > 0.0 ? inf : 0.0);
  if (y == inf || y == -inf)
  {
    if (x == 1.0)
      return 1.0;
    return (x > 1.0) == (y > 0.0) ? inf : 0.0;
  }

  // The exponents the parameter curves use have exact answers: a product and a square root.
  if (y == 1.0)
    return sign * x;
  if (y == 2.0)
    return sign * (x * x);
  if (y == 0.5)
    return std::sqrt(x);

  const TwoDoubles logX = LogAsTwoDoubles(x);
  // Far outside the double range the product cannot come back into it (and the split below would
  // overflow).
  const double estimate = y * logX.hi;
  if (estimate > 2.0 * kOverflow)
    return sign * inf;
  if (estimate < 2.0 * kUnderflow)
    return sign * 0.0;
  const TwoDoubles product = TwoProduct(y, logX.hi);
  const double lo = product.lo + y * logX.lo;
  const double hi = product.hi + lo;
  return sign * ExpAccurate(hi, lo - (hi - product.hi));
}

double Exp10(double y)
{
  // ln 10 as two doubles.
  constexpr double kLn10Hi = 2.302585092994046;
  constexpr double kLn10Lo = -2.1707562233822494e-16;
  if (y != y)
    return y + y;
  if (y > 400.0)
    return std::numeric_limits<double>::infinity();
  if (y < -400.0)
    return 0.0;
  const TwoDoubles product = TwoProduct(y, kLn10Hi);
  const double lo = product.lo + y * kLn10Lo;
  const double hi = product.hi + lo;
  return ExpAccurate(hi, lo - (hi - product.hi));
}

} // namespace PortableMath
