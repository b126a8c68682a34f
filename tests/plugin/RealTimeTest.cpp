// Counts heap allocations made while blocks are processed: the audio path must make none.

#include "PluginFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
TEST(RealTimeTest, ProcessingAllocatesNothing)
{
  constexpr int kFrames = 3 * IPlugVST2::kMaxSliceFrames + 17;
  std::vector<float> floatBuffers[4];
  std::vector<double> doubleBuffers[4];
  for (int c = 0; c < 4; ++c)
  {
    floatBuffers[c].assign(kFrames, 0.25f);
    doubleBuffers[c].assign(kFrames, 0.25);
  }
  float* fIn[2] = {floatBuffers[0].data(), floatBuffers[1].data()};
  float* fOut[2] = {floatBuffers[2].data(), floatBuffers[3].data()};
  double* dIn[2] = {doubleBuffers[0].data(), doubleBuffers[1].data()};
  double* dOut[2] = {doubleBuffers[2].data(), doubleBuffers[3].data()};

  ObservedPlugin plugin;
  AEffect* effect = &plugin.GetAEffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 11025.0f);
  effect->dispatcher(effect, effSetProgram, 0, 5, nullptr, 0.0f);
  effect->setParameter(effect, kDriveEnable, 1.0f);
  effect->setParameter(effect, kTransient, 1.0f);

  AllocationCounter counter;
  effect->processReplacing(effect, fIn, fOut, kFrames);
  effect->processDoubleReplacing(effect, dIn, dOut, kFrames);
  effect->process(effect, fIn, fOut, 64);
  effect->setParameter(effect, kEQMidFreq, 0.3f);
  effect->processReplacing(effect, fIn, fOut, 512);
  EXPECT_EQ(counter.End(), 0);
}
} // namespace
