// Counts heap allocations made while the AAX wrapper renders blocks through the plug-in: the audio
// path must make none.

#include "framework/formats/aax/IPlugAAX.h"
#include "plugin/VardelQ5870.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The module's entry is not part of this program; instances are made here.
IPlugAAX* MakePlug(const InstanceInfo& info)
{
  return new VardelQ5870(info);
}

namespace
{
TEST(AAXRealTimeTest, RenderingAllocatesNothing)
{
  constexpr int kFrames = 3 * IPlugAAX::kMaxSliceFrames + 17;
  std::vector<float> buffers[4];
  for (std::vector<float>& buffer : buffers)
    buffer.assign(kFrames, 0.25f);
  const float* inputs[2] = {buffers[0].data(), buffers[1].data()};
  float* outputs[2] = {buffers[2].data(), buffers[3].data()};

  std::unique_ptr<AAX_IEffectParameters> instance(static_cast<AAX_IEffectParameters*>(IPlugAAX::Create()));
  ASSERT_TRUE(instance);
  ASSERT_EQ(instance->EffectInit(11025.0, kFrames), AAX_SUCCESS);
  static_cast<VardelQ5870*>(instance.get())->RestorePreset(5);
  instance->SetParameterNormalizedValue(kDriveEnable, 1.0);
  instance->SetParameterNormalizedValue(kTransient, 1.0);

  for (AAX_EStemFormat stem : {AAX_eStemFormat_Stereo, AAX_eStemFormat_Mono})
  {
    ASSERT_EQ(instance->SetStemFormats(stem, stem), AAX_SUCCESS);
    AllocationCounter counter;
    instance->RenderAudio(inputs, outputs, kFrames);
    instance->RenderAudio(inputs, outputs, 1);
    EXPECT_EQ(counter.End(), 0) << std::hex << stem;
  }
  EXPECT_NE(buffers[2][kFrames / 2], 0.25f);
}
} // namespace
