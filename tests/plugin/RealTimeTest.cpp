// Counts heap allocations made while blocks are processed: the audio path must make none.

#include "PluginFixture.h"
#include "tests/plugin/StereoTestBuffers.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
TEST(RealTimeTest, ProcessingAllocatesNothing)
{
  // Three whole kMaxSliceFrames plus 17 frames, so the block cannot be split into equal slices.
  constexpr int kFrames = 3 * IPlugVST2::kMaxSliceFrames + 17;
  StereoTestBuffers<float> floats(kFrames, 0.25f);
  StereoTestBuffers<double> doubles(kFrames, 0.25);

  ObservedPlugin plugin;
  AEffect* effect = &plugin.GetAEffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 11025.0f);
  // effSetProgram takes the program number in value, here 5.
  effect->dispatcher(effect, effSetProgram, 0, 5, nullptr, 0.0f);
  effect->setParameter(effect, kDriveEnable, 1.0f);
  effect->setParameter(effect, kTransient, 1.0f);

  // Counting starts after open, rate, program and parameter setup, so only what follows is
  // measured: float and double processing, the accumulating process call, and a parameter change
  // between blocks.
  AllocationCounter counter;
  effect->processReplacing(effect, floats.in, floats.out, kFrames);
  effect->processDoubleReplacing(effect, doubles.in, doubles.out, kFrames);
  effect->process(effect, floats.in, floats.out, 64);
  effect->setParameter(effect, kEQMidFreq, 0.3f);
  effect->processReplacing(effect, floats.in, floats.out, 512);
  // End returns the number of allocations counted since the counter was created.
  EXPECT_EQ(counter.End(), 0);
}
} // namespace
