#pragma once

// Analytic frequency response of the kit's sections, for checking designs against theory.

#include "dsp/filters/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace FilterResponse {

// H(e^jw) of one normalised section: (b0 + b1 z^-1 + b2 z^-2) / (1 + (a1/a0) z^-1 + (a2/a0) z^-2).
inline std::complex<double> Section(const DspOld::BiquadCoefficients& c, double freq)
{
  const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * freq);
  const std::complex<double> z2 = z1 * z1;
  return (c.mB0 + c.mB1 * z1 + c.mB2 * z2) / (1.0 - c.mA1 * z1 - c.mA2 * z2);
}

inline double SectionDb(const DspOld::BiquadCoefficients& c, double freq)
{
  return 20.0 * std::log10(std::abs(Section(c, freq)));
}

template <typename Filter>
double MagnitudeDb(const Filter& filter, double freq)
{
  std::complex<double> h = 1.0;
  for (int i = 0; i < Filter::kNumSections; ++i)
    h *= Section(filter.GetSection(i), freq);
  return 20.0 * std::log10(std::abs(h));
}

// Largest pole radius of a section: the roots of z^2 + (a1/a0) z + (a2/a0).
inline double LargestPoleRadius(const DspOld::BiquadCoefficients& c)
{
  const std::complex<double> p = -c.mA1;
  const std::complex<double> q = -c.mA2;
  const std::complex<double> root = std::sqrt(p * p - 4.0 * q);
  return std::max(std::abs((-p + root) / 2.0), std::abs((-p - root) / 2.0));
}

} // namespace FilterResponse
