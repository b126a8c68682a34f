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
    // On a loaded machine the other threads may not have started yet: the race needs them to run.
    while (setterRounds.load() == 0 || reads.load() == 0)
      std::this_thread::yield();
    done.store(true);
  });

  std::thread setters([&] {
    for (int step = 0; !done.load(); ++step)
    {
      StripTest::ChangeEverySetting(*strip, step, StripTest::ESwitches::TakeTurns);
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
