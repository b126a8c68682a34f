// Setters, processing and the meter getters on three threads at once, as a host runs them: the
// settings are relaxed atomics written and read whole, so this must run clean under
// ThreadSanitizer and the audio must stay finite whatever order the changes arrive in.

#include "dsp/ChannelStrip.h"
#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Every setter once, with values across the parameters' ranges.
void ChangeEverySetting(ChannelStrip& strip, int step)
{
  const double t = (step % 29) / 28.0;
  strip.SetInputGain(0.25 + t);
  strip.SetInputPad(step % 3 == 0);
  strip.SetPhaseReverse(step % 2 == 0);
  strip.SetDriveLevel(t);
  strip.SetDriveMix(1.0 - t);
  strip.SetDriveEnabled(step % 5 != 0);
  strip.SetBassBoost(step % 7 != 0);
  strip.SetHighPassFreq(20.0 + 230.0 * t);
  strip.SetLowPassFreq(7000.0 + 13000.0 * t);
  strip.SetTransientEnabled(step % 4 != 0);
  strip.SetEqLowFreq(30.0 + 420.0 * t);
  strip.SetEqLowGain(-17.0 + 34.0 * t);
  strip.SetEqMidFreq(400.0 + 2600.0 * t);
  strip.SetEqMidGain(20.0 - 40.0 * t);
  strip.SetEqMidQ(0.1 + 3.4 * t);
  strip.SetEqHighFreq(1500.0 + 14500.0 * t);
  strip.SetEqHighGain(-17.0 + 34.0 * t);
  strip.SetEqEnabled(step % 6 != 0);
  strip.SetCompThreshold(t);
  strip.SetCompRatio(1.0 - t);
  strip.SetCompOutGain(-12.0 + 24.0 * t);
  strip.SetCompMix(t);
  strip.SetCompEnabled(step % 8 != 0);
  strip.SetOutputGain(1.5 - t);
}

TEST(ChannelStripThreads, SettersProcessingAndGettersRunTogether)
{
  constexpr int kRate = 48000;
  constexpr int kBlocks = 400;
  constexpr int kBlockFrames = 256;
  auto strip = StripTest::MakeStrip(kRate, StripTest::EnableEverything);
  const StripTest::Stereo source = StripTest::BassSignal(kBlocks * kBlockFrames, kRate);

  std::atomic<bool> done{false};
  std::atomic<bool> finite{true};
  std::atomic<long> setterRounds{0};
  std::atomic<long> reads{0};

  std::thread audio([&] {
    std::vector<double> left(kBlockFrames);
    std::vector<double> right(kBlockFrames);
    for (int block = 0; block < kBlocks; ++block)
    {
      for (int i = 0; i < kBlockFrames; ++i)
      {
        left[i] = source.left[block * kBlockFrames + i];
        right[i] = source.right[block * kBlockFrames + i];
      }
      double* channels[2] = {left.data(), right.data()};
      strip->SetNumChannels(block % 9 == 0 ? 1 : 2);
      strip->Process(channels, kBlockFrames);
      for (int i = 0; i < kBlockFrames; ++i)
        if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
          finite.store(false);
    }
    done.store(true);
  });

  std::thread setters([&] {
    for (int step = 0; !done.load(); ++step)
    {
      ChangeEverySetting(*strip, step);
      setterRounds.fetch_add(1);
    }
  });

  std::thread meters([&] {
    double sink = 0.0;
    while (!done.load())
    {
      sink += strip->GetInputPeak() + strip->GetOutputPeak() + strip->GetCompMinGain();
      const double level = strip->GetCompDetectorLevel();
      if (std::isfinite(level))
        sink += level;
      reads.fetch_add(1);
    }
    EXPECT_TRUE(std::isfinite(sink));
  });

  audio.join();
  setters.join();
  meters.join();
  EXPECT_TRUE(finite.load());
  EXPECT_GT(setterRounds.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_GE(strip->GetCompMinGain(), 0.0316228);
  EXPECT_LE(strip->GetCompMinGain(), 1.0);
}

} // namespace
