#include "dsp/filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

std::complex<double> Response(const DspOld::BiquadCoefficients& c, double freq)
{
  const std::complex<double> z1 = std::polar(1.0, -2.0 * 3.141592653589793 * freq);
  const std::complex<double> z2 = z1 * z1;
  return (c.mB0 + c.mB1 * z1 + c.mB2 * z2) / (1.0 - c.mA1 * z1 - c.mA2 * z2);
}

template <typename Filter>
double MagnitudeDb(const Filter& filter, double freq)
{
  std::complex<double> h = 1.0;
  for (int i = 0; i < Filter::kNumSections; ++i)
    h *= Response(filter.GetSection(i), freq);
  return 20.0 * std::log10(std::abs(h));
}

TEST(Butterworth, LowPassIsThreeDbDownAtCutoff)
{
  DspOld::ButterLowPass<3, 2> lowPass;
  lowPass.Setup(0.1);
  EXPECT_NEAR(MagnitudeDb(lowPass, 0.1), -3.0103, 1e-4);
}

} // namespace
