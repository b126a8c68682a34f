#pragma once

// The filter kit's filter classes: a design operation writes new coefficients and keeps every
// channel's state, processing is in place over interleaved frames (see SectionCascade).

#include "dsp/filters/Designs.h"
#include "dsp/filters/SectionCascade.h"

#include <array>

namespace DspOld {

// The order-dependent half of a Butterworth design, computed when the filter is built so that
// Setup, which runs once per frame while a cutoff glides, costs one tan and a few divisions.
template <int Order>
class ButterworthPrototype
{
public:
  static_assert(Order >= 1, "a Butterworth filter has at least one pole");
  static constexpr int kNumSections = (Order + 1) / 2;

  ButterworthPrototype() { ComputeButterworthPairDampings(Order, mPairDampings.data()); }
  const double* GetPairDampings() const { return mPairDampings.data(); }

private:
  std::array<double, Order / 2> mPairDampings{};
};

template <int Order, int NumChannels>
class ButterLowPass : public SectionCascade<(Order + 1) / 2, NumChannels>
{
public:
  static constexpr int kOrder = Order;

  // cutoff in cycles per sample, 0 < cutoff < 0.5.
  void Setup(double cutoff)
  {
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthLowPass(Order, mPrototype.GetPairDampings(), cutoff, sections);
    for (int i = 0; i < (Order + 1) / 2; ++i)
      this->SetSection(i, sections[i]);
  }

private:
  ButterworthPrototype<Order> mPrototype;
};

template <int Order, int NumChannels>
class ButterHighPass : public SectionCascade<(Order + 1) / 2, NumChannels>
{
public:
  static constexpr int kOrder = Order;

  // cutoff in cycles per sample, 0 < cutoff < 0.5.
  void Setup(double cutoff)
  {
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthHighPass(Order, mPrototype.GetPairDampings(), cutoff, sections);
    for (int i = 0; i < (Order + 1) / 2; ++i)
      this->SetSection(i, sections[i]);
  }

private:
  ButterworthPrototype<Order> mPrototype;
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
