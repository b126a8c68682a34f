#include "dsp/filters/Designs.h"

#include <cmath>

namespace DspOld {
namespace {

constexpr double kPi = 3.141592653589793;

// Damping b of the k-th conjugate pair of the normalised analogue Butterworth prototype
// s^2 + b s + 1, b = 2 sin((2k + 1) pi / (2 order)).
double PairDamping(int order, int pair)
{
  return 2.0 * std::sin((2.0 * pair + 1.0) * kPi / (2.0 * order));
}

// Shared denominators of the bilinear transform with prewarped K = tan(pi fc); the low-pass and
// high-pass prototypes differ only in their numerators.
template <typename MakeNumerator>
void DesignButterworth(int order, double cutoff, BiquadCoefficients* sections, MakeNumerator numerator)
{
  const double k = std::tan(kPi * cutoff);
  const double k2 = k * k;
  const int pairs = order / 2;
  for (int pair = 0; pair < pairs; ++pair)
  {
    const double bk = PairDamping(order, pair) * k;
    const double a0 = 1.0 + bk + k2;
    const double a1 = 2.0 * (k2 - 1.0);
    const double a2 = 1.0 - bk + k2;
    double b0, b1, b2;
    numerator(false, k, b0, b1, b2);
    sections[pair] = BiquadCoefficients::FromUnnormalised(b0, b1, b2, a0, a1, a2);
  }
  if (order % 2 == 1)
  {
    double b0, b1, b2;
    numerator(true, k, b0, b1, b2);
    sections[pairs] = BiquadCoefficients::FromUnnormalised(b0, b1, b2, 1.0 + k, k - 1.0, 0.0);
  }
}

} // namespace

void DesignButterworthLowPass(int order, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworth(order, cutoff, sections, [](bool firstOrder, double k, double& b0, double& b1, double& b2) {
    if (firstOrder)
    {
      b0 = k;
      b1 = k;
      b2 = 0.0;
    }
    else
    {
      const double k2 = k * k;
      b0 = k2;
      b1 = 2.0 * k2;
      b2 = k2;
    }
  });
}

void DesignButterworthHighPass(int order, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworth(order, cutoff, sections, [](bool firstOrder, double, double& b0, double& b1, double& b2) {
    if (firstOrder)
    {
      b0 = 1.0;
      b1 = -1.0;
      b2 = 0.0;
    }
    else
    {
      b0 = 1.0;
      b1 = -2.0;
      b2 = 1.0;
    }
  });
}

BiquadCoefficients DesignCookbookHighPass(double freq, double q)
{
  const double w0 = 2.0 * kPi * freq;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  return BiquadCoefficients::FromUnnormalised((1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0,
                                              1.0 + alpha, -2.0 * cs, 1.0 - alpha);
}

BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q)
{
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * kPi * freq;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  return BiquadCoefficients::FromUnnormalised(1.0 + alpha * a, -2.0 * cs, 1.0 - alpha * a,
                                              1.0 + alpha / a, -2.0 * cs, 1.0 - alpha / a);
}

BiquadCoefficients DesignCookbookLowShelf(double freq, double gainDb, double shelfSlope)
{
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * kPi * freq;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / shelfSlope - 1.0) + 2.0);
  const double beta = 2.0 * std::sqrt(a) * alpha;
  return BiquadCoefficients::FromUnnormalised(a * ((a + 1.0) - (a - 1.0) * cs + beta),
                                              2.0 * a * ((a - 1.0) - (a + 1.0) * cs),
                                              a * ((a + 1.0) - (a - 1.0) * cs - beta),
                                              (a + 1.0) + (a - 1.0) * cs + beta,
                                              -2.0 * ((a - 1.0) + (a + 1.0) * cs),
                                              (a + 1.0) + (a - 1.0) * cs - beta);
}

BiquadCoefficients DesignCookbookHighShelf(double freq, double gainDb, double shelfSlope)
{
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * kPi * freq;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / shelfSlope - 1.0) + 2.0);
  const double beta = 2.0 * std::sqrt(a) * alpha;
  return BiquadCoefficients::FromUnnormalised(a * ((a + 1.0) + (a - 1.0) * cs + beta),
                                              -2.0 * a * ((a - 1.0) + (a + 1.0) * cs),
                                              a * ((a + 1.0) + (a - 1.0) * cs - beta),
                                              (a + 1.0) - (a - 1.0) * cs + beta,
                                              2.0 * ((a - 1.0) - (a + 1.0) * cs),
                                              (a + 1.0) - (a - 1.0) * cs - beta);
}

} // namespace DspOld
