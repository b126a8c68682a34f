#pragma once

// The filter kit's filter classes: a design operation writes new coefficients and keeps every
// channel's state, processing is in place over interleaved frames (see SectionCascade).

#include "dsp/filters/Designs.h"
#include "dsp/filters/SectionCascade.h"

namespace DspOld {

template <int Order, int NumChannels>
class ButterLowPass : public SectionCascade<(Order + 1) / 2, NumChannels>
{
public:
  static constexpr int kOrder = Order;
  void Setup(double cutoff)
  {
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthLowPass(Order, cutoff, sections);
    for (int i = 0; i < (Order + 1) / 2; ++i)
      this->SetSection(i, sections[i]);
  }
};

template <int Order, int NumChannels>
class ButterHighPass : public SectionCascade<(Order + 1) / 2, NumChannels>
{
public:
  static constexpr int kOrder = Order;
  void Setup(double cutoff)
  {
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthHighPass(Order, cutoff, sections);
    for (int i = 0; i < (Order + 1) / 2; ++i)
      this->SetSection(i, sections[i]);
  }
};

template <int NumChannels>
class BiquadHighPass : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double q) { this->SetSection(0, DesignCookbookHighPass(freq, q)); }
};

template <int NumChannels>
class BiquadPeak : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double q) { this->SetSection(0, DesignCookbookPeak(freq, gainDb, q)); }
};

template <int NumChannels>
class BiquadLowShelf : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double shelfSlope)
  {
    this->SetSection(0, DesignCookbookLowShelf(freq, gainDb, shelfSlope));
  }
};

template <int NumChannels>
class BiquadHighShelf : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double shelfSlope)
  {
    this->SetSection(0, DesignCookbookHighShelf(freq, gainDb, shelfSlope));
  }
};

} // namespace DspOld
