// A design whose gain has not moved reuses the last A; it must be exactly the A a fresh design
// computes, whatever the gains before it were, or a glide of the frequency alone would change the
// sound.

#include "dsp/filters/Filters.h"
#include "math/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

bool SameBits(double a, double b)
{
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameSection(const DspOld::BiquadCoefficients& a, const DspOld::BiquadCoefficients& b)
{
  return SameBits(a.mA1, b.mA1) && SameBits(a.mA2, b.mA2) && SameBits(a.mB0, b.mB0) && SameBits(a.mB1, b.mB1) &&
         SameBits(a.mB2, b.mB2);
}

TEST(AmplitudeMemo, GivesTheAmplitudeOfEveryGainInTurn)
{
  DspOld::AmplitudeMemo memo;
  for (const double gainDb : {0.0, 0.0, -0.0, 6.0, 6.0, -12.5, 6.0, 1e-300, -1e-300, 20.0, 20.0})
    EXPECT_TRUE(SameBits(memo.Of(gainDb), PortableMath::Exp10(gainDb / 40.0))) << gainDb;
}

// A peak gliding in frequency and Q at a fixed gain, then in gain: every redesign equals a fresh one.
TEST(AmplitudeMemo, PeakRedesignsEqualFreshDesigns)
{
  DspOld::BiquadPeak<2> peak;
  struct Step
  {
    double freq;
    double gainDb;
    double q;
  };
  const Step steps[] = {{0.01, 3.0, 0.7}, {0.011, 3.0, 0.7}, {0.012, 3.0, 1.1}, {0.012, -4.5, 1.1}, {0.2, -4.5, 2.0},
                        {0.2, 3.0, 2.0}};
  for (const Step& step : steps)
  {
    peak.Setup(step.freq, step.gainDb, step.q);
    EXPECT_TRUE(SameSection(peak.GetSection(0), DspOld::DesignCookbookPeak(step.freq, step.gainDb, step.q)))
      << step.freq << " " << step.gainDb << " " << step.q;
  }
}

} // namespace
