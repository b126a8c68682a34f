#pragma once

// The filter kit's filter classes: a design operation writes new coefficients and keeps every
// channel's state, processing is in place over interleaved frames (see SectionCascade).

#include "dsp/filters/Designs.h"
#include "dsp/filters/SectionCascade.h"

#include <array>
#include <cmath>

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

  // cutoff in cycles per sample; at or above 0.5 it is limited to just below, and a cutoff that
  // makes no filter (0 or below, not a number) keeps the present design.
  void Setup(double cutoff)
  {
    cutoff = LimitDesignFreq(cutoff);
    if (!IsDesignFreq(cutoff))
      return;
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthLowPass(Order, mPrototype.GetPairDampings(), cutoff, sections);
    this->SetSectionsIfStable(sections);
  }

private:
  ButterworthPrototype<Order> mPrototype;
};

template <int Order, int NumChannels>
class ButterHighPass : public SectionCascade<(Order + 1) / 2, NumChannels>
{
public:
  static constexpr int kOrder = Order;

  // cutoff in cycles per sample; at or above 0.5 it is limited to just below, and a cutoff that
  // makes no filter (0 or below, not a number) keeps the present design.
  void Setup(double cutoff)
  {
    cutoff = LimitDesignFreq(cutoff);
    if (!IsDesignFreq(cutoff))
      return;
    BiquadCoefficients sections[(Order + 1) / 2];
    DesignButterworthHighPass(Order, mPrototype.GetPairDampings(), cutoff, sections);
    this->SetSectionsIfStable(sections);
  }

private:
  ButterworthPrototype<Order> mPrototype;
};

// The Cookbook sections below share the Butterworth filters' limits: a frequency at or above half
// the rate is limited to just below it, and values that make no filter (a frequency or Q of 0 or
// below, anything not finite) keep the present design.
template <int NumChannels>
class BiquadHighPass : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double q)
  {
    freq = LimitDesignFreq(freq);
    if (!IsDesignFreq(freq) || !IsPositiveFinite(q))
      return;
    const BiquadCoefficients c = DesignCookbookHighPass(freq, q);
    this->SetSectionsIfStable(&c);
  }
};

template <int NumChannels>
class BiquadPeak : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double q)
  {
    freq = LimitDesignFreq(freq);
    if (!IsDesignFreq(freq) || !IsPositiveFinite(q) || !std::isfinite(gainDb))
      return;
    const BiquadCoefficients c = DesignCookbookPeak(freq, gainDb, q, mAmplitude);
    this->SetSectionsIfStable(&c);
  }

private:
  AmplitudeMemo mAmplitude;
};

template <int NumChannels>
class BiquadLowShelf : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double shelfSlope)
  {
    freq = LimitDesignFreq(freq);
    if (!IsDesignFreq(freq) || !IsPositiveFinite(shelfSlope) || !std::isfinite(gainDb))
      return;
    const BiquadCoefficients c = DesignCookbookLowShelf(freq, gainDb, shelfSlope);
    this->SetSectionsIfStable(&c);
  }

  // A of the last gain asked for, for the shelf designs that take their A from it.
  AmplitudeMemo& Amplitude() { return mAmplitude; }

private:
  AmplitudeMemo mAmplitude;
};

template <int NumChannels>
class BiquadHighShelf : public SectionCascade<1, NumChannels>
{
public:
  void Setup(double freq, double gainDb, double shelfSlope)
  {
    freq = LimitDesignFreq(freq);
    if (!IsDesignFreq(freq) || !IsPositiveFinite(shelfSlope) || !std::isfinite(gainDb))
      return;
    const BiquadCoefficients c = DesignCookbookHighShelf(freq, gainDb, shelfSlope);
    this->SetSectionsIfStable(&c);
  }

  // A of the last gain asked for, for the shelf designs that take their A from it.
  AmplitudeMemo& Amplitude() { return mAmplitude; }

private:
  AmplitudeMemo mAmplitude;
};

} // namespace DspOld
