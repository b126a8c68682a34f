#pragma once

#include "dsp/filters/SectionCascade.h"

// Runs a two-channel cascade one frame at a time, for loops that do other work on each frame
// between two filters (the compressor's gain computer between its low-passes): the coefficients
// and histories are taken when the stepper is made and handed back by StoreTo. Each frame meets
// the cascade's own operations in the same order, both channels in one two-lane vector, so the
// result is bit for bit that of the cascade's Process over the same frames:
//   w = x + a1 w1 + a2 w2;  y = b0 w + b1 w1 + b2 w2;  w2 = w1;  w1 = w   (per section and channel)
template <int NumSections>
class StereoSectionStepper
{
public:
  typedef double Lanes __attribute__((vector_size(16)));
  using Cascade = DspOld::SectionCascade<NumSections, 2>;

  explicit StereoSectionStepper(const Cascade& cascade)
  {
    for (int section = 0; section < NumSections; ++section)
    {
      const DspOld::BiquadCoefficients& c = cascade.GetSection(section);
      mA1[section] = Lanes{c.mA1, c.mA1};
      mA2[section] = Lanes{c.mA2, c.mA2};
      mB0[section] = Lanes{c.mB0, c.mB0};
      mB1[section] = Lanes{c.mB1, c.mB1};
      mB2[section] = Lanes{c.mB2, c.mB2};
      mW1[section] = Lanes{cascade.GetState(0, section).mW1, cascade.GetState(1, section).mW1};
      mW2[section] = Lanes{cascade.GetState(0, section).mW2, cascade.GetState(1, section).mW2};
    }
  }

  // One frame (left, right) through every section.
  Lanes Step(Lanes x)
  {
    for (int section = 0; section < NumSections; ++section)
    {
      const Lanes w = x + mA1[section] * mW1[section] + mA2[section] * mW2[section];
      x = mB0[section] * w + mB1[section] * mW1[section] + mB2[section] * mW2[section];
      mW2[section] = mW1[section];
      mW1[section] = w;
    }
    return x;
  }

  // Hands the histories back; like the cascade's Process at the end of a call, a non-finite one
  // clears them all.
  void StoreTo(Cascade& cascade) const
  {
    for (int section = 0; section < NumSections; ++section)
    {
      cascade.SetState(0, section, DspOld::BiquadState{mW1[section][0], mW2[section][0]});
      cascade.SetState(1, section, DspOld::BiquadState{mW1[section][1], mW2[section][1]});
    }
    cascade.ClearStateIfNotFinite();
  }

private:
  Lanes mA1[NumSections], mA2[NumSections], mB0[NumSections], mB1[NumSections], mB2[NumSections];
  Lanes mW1[NumSections], mW2[NumSections];
};
