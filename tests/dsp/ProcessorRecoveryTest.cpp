/*
 * Runs every entry of kProcessors against each of three non-finite values. A factory builds a
 * fresh processor, wrapped as a callable over interleaved stereo frames. The test feeds it a tone
 * holding one poisoned sample, in two calls, and then a clean tone, and checks every sample of the
 * clean tone. Each case makes its own processor, so no history carries over from one case to the
 * next.
 */
#include "dsp/AnalogModels.h"
#include "dsp/FirstOrderFilter.h"
#include "dsp/TransientControl.h"
#include "dsp/VCA160.h"
#include "dsp/filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Each processor with a history, on its own: a block holding one non-finite sample may come out
// non-finite, but the next ordinary block is finite again. (The engine reads such samples as
// silence before they reach any processor; these guards keep a processor sound on its own.)
namespace {

using Block = std::vector<double>;
using Processor = std::function<void(double*, int)>;

// Pairs a label for failure messages with a factory, so that each parameterised run starts from a
// processor no earlier run has touched.
struct ProcessorCase
{
  const char* name;
  std::function<Processor()> make;
};

// Interleaved stereo with the same 0.5-amplitude sine in both channels, so the block holds 2 *
// frames doubles.
Block Tone(int frames)
{
  Block block(2 * static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    block[2 * i] = block[2 * i + 1] = 0.5 * std::sin(0.03 * i);
  return block;
}

// Each factory keeps its processor in a std::shared_ptr captured by the lambda, because
// std::function needs a copyable callable and a captured std::unique_ptr would not give one.
const ProcessorCase kProcessors[] = {
  {"Butterworth high-pass",
   [] {
     auto filter = std::make_shared<DspOld::ButterHighPass<3, 2>>();
     // The argument is the cutoff as a fraction of the rate: 30 Hz at 44.1 kHz.
     filter->Setup(30.0 / 44100.0);
     return Processor([filter](double* f, int n) { filter->Process(f, n); });
   }},
  {"one-pole DC blocker",
   [] {
     auto filter = std::make_shared<FirstOrderFilter>();
     DesignOnePoleHighPass(*filter, 10.0, 44100.0);
     return Processor([filter](double* f, int n) { filter->Process(f, n); });
   }},
  {"tube drive, 2x oversampled",
   [] {
     auto drive = std::make_shared<AnalogModels>();
     drive->SetSampleRate(44100);
     drive->SetModel(kModelTube);
     drive->SetOversampling(2);
     return Processor([drive](double* f, int n) { drive->ProcessFrames(f, n); });
   }},
  {"transient shaper",
   [] {
     auto shaper = std::make_shared<TransientControl>();
     shaper->SetSampleRate(44100);
     shaper->SetOversampling(1);
     // The coefficients, detector, amount and limits are set by hand. TransientControlTest shows
     // that a shaper left with its constructed limits outputs only zeros, which would pass the
     // finiteness check without exercising its history.
     for (EnvelopeFollower* follower : {&shaper->mSlowLeft, &shaper->mSlowRight})
       follower->mAttackCoefficient = 0.999;
     for (EnvelopeFollower* follower : {&shaper->mFastLeft, &shaper->mSlowLeft, &shaper->mFastRight, &shaper->mSlowRight})
       follower->mReleaseCoefficient = 0.99;
     shaper->mDetectorFreq = 52.0;
     shaper->DesignDetectorFilters();
     shaper->mAmount = 0.2;
     shaper->mMaxGain = 4.0;
     shaper->mMinGainLimit = 0.25;
     return Processor([shaper](double* f, int n) { shaper->ProcessFrames(f, n); });
   }},
  {"VCA compressor, 2x oversampled",
   [] {
     auto compressor = std::make_shared<VCA160>();
     compressor->SetSampleRate(44100);
     compressor->SetOversampling(2);
     compressor->SetThreshold(0.5);
     compressor->SetRatio(0.5);
     // The same buffer is passed as input and as output, so the compressor works in place like the
     // other entries.
     return Processor([compressor](double* f, int n) { compressor->ProcessFrames(f, n, f); });
   }},
};

class ProcessorRecoveryTest : public ::testing::TestWithParam<std::tuple<int, double>>
{
};

TEST_P(ProcessorRecoveryTest, NextOrdinaryBlockIsFinite)
{
  const ProcessorCase& c = kProcessors[std::get<0>(GetParam())];
  const double bad = std::get<1>(GetParam());
  Processor process = c.make();
  Block poisoned = Tone(512);
  // Index 300 is the left sample of frame 150, which lies inside the first call's 256 frames. The
  // second call starts at double 512, which is frame 256, and finishes the block.
  poisoned[300] = bad;
  process(poisoned.data(), 256 + 0);
  process(poisoned.data() + 512, 256);
  Block ordinary = Tone(512);
  // Only this third call's output is checked, so the poisoned block itself may come out
  // non-finite.
  process(ordinary.data(), 512);
  for (std::size_t i = 0; i < ordinary.size(); ++i)
    ASSERT_TRUE(std::isfinite(ordinary[i])) << c.name << " with " << bad << ": sample " << i;
}

// Combine pairs every index of the half-open Range with each of the three values, giving 5 x 3 =
// 15 cases.
INSTANTIATE_TEST_SUITE_P(Processors, ProcessorRecoveryTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kProcessors))),
                                            ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                                              std::numeric_limits<double>::infinity(),
                                                              -std::numeric_limits<double>::infinity())));

} // namespace
