// Heap allocations made while the engine processes: there must be none. The program links the
// counting allocation functions, which is why it is a program of its own.

#include "dsp/ChannelStrip.h"
#include "tests/dsp/ChannelStripTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Case
{
  int rate;
  int channels;
  std::vector<int> blockSizes;
};

TEST(ChannelStripRealtime, ProcessingAndSettersAllocateNothing)
{
  const Case cases[] = {
    {44100, 2, {512, 1, 64, 8192, 37}},
    {48000, 1, {256, 1000, 3}},
    {96000, 2, {128, 4096}},
    {11025, 2, {5000, 64}}, // longer than the compressor's buffers hold at factor 8
    {48000, 2, {20000}},    // longer than the interleave buffer
  };
  for (const Case& c : cases)
  {
    auto strip = StripTest::MakeStrip(c.rate, StripTest::EnableEverything);
    std::vector<double> left(20000, 0.0);
    std::vector<double> right(20000, 0.0);
    const StripTest::Stereo source = StripTest::BassSignal(20000, c.rate);
    double* channels[2] = {left.data(), right.data()};

    AllocationCounter counter;
    for (int block = 0; block < 60; ++block)
    {
      const int frames = c.blockSizes[block % c.blockSizes.size()];
      for (int i = 0; i < frames; ++i)
      {
        left[i] = source.left[i];
        right[i] = source.right[i];
      }
      StripTest::ChangeEverySetting(*strip, block, StripTest::ESwitches::AllOn);
      strip->SetNumChannels(c.channels);
      strip->Process(channels, frames);
      volatile double peaks = strip->GetInputPeak() + strip->GetOutputPeak() + strip->GetCompMinGain() +
                              strip->GetCompDetectorLevel();
      (void)peaks;
    }
    const long allocations = counter.End();
    EXPECT_EQ(allocations, 0) << c.rate << " Hz, " << c.channels << " channel(s)";
  }
}

// Nothing is allocated or freed after construction, the drive stage included: Reset neither.
TEST(ChannelStripRealtime, ResetAllocatesNothing)
{
  auto strip = StripTest::MakeStrip(44100, StripTest::EnableEverything);
  AllocationCounter counter;
  for (int rate : {48000, 96000, 22050, 11025, 192000, 44100})
    strip->Reset(rate);
  const long allocations = counter.End();
  EXPECT_EQ(allocations, 0);
}

// The counter itself works: an allocation inside the counted region is seen.
TEST(ChannelStripRealtime, CounterSeesAnAllocation)
{
  AllocationCounter counter;
  auto* p = new std::vector<double>(16);
  const long allocations = counter.End();
  delete p;
  EXPECT_GE(allocations, 2);
  if (CountsCAllocations())
  {
    AllocationCounter cCounter;
    // Through a volatile pointer, so that the compiler cannot drop the pair of calls.
    void* volatile raw = std::malloc(32);
    const long cAllocations = cCounter.End();
    std::free(raw);
    EXPECT_EQ(cAllocations, 1);
  }
}

} // namespace
