// Counts heap allocations made while the plug-in on the VST3 wrapper processes blocks, with
// parameter changes inside them: the audio path must make none.

#include "plugin/VardelQ5870.h"
#include "tools/vst3host/HostParameterChanges.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Vst3RealTimeTest, ProcessingWithParameterChangesAllocatesNothing)
{
  constexpr int kFrames = 3 * IPlugVST3::kMaxSliceFrames + 17;
  std::vector<float> floats[4];
  std::vector<double> doubles[4];
  for (int c = 0; c < 4; ++c)
  {
    floats[c].assign(kFrames, 0.25f);
    doubles[c].assign(kFrames, 0.25);
  }
  float* fIn[2] = {floats[0].data(), floats[1].data()};
  float* fOut[2] = {floats[2].data(), floats[3].data()};
  double* dIn[2] = {doubles[0].data(), doubles[1].data()};
  double* dOut[2] = {doubles[2].data(), doubles[3].data()};

  auto* plugin = new VardelQ5870(InstanceInfo{});
  ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 512, 11025.0};
  ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
  ASSERT_EQ(plugin->setActive(1), kResultOk);
  plugin->setParamNormalized(kDriveEnable, 1.0);
  plugin->setParamNormalized(kTransient, 1.0);

  HostParameterChanges changes;
  changes.Add(kEQMidFreq, 100, 0.3);
  changes.Add(kEQMidFreq, 9000, 0.7);
  changes.Add(kCompEnable, 5000, 1.0);
  changes.Add(kOutputGain, 0, 0.5);

  AudioBusBuffers in{};
  AudioBusBuffers out{};
  in.numChannels = 2;
  out.numChannels = 2;
  ProcessData data{};
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  data.inputParameterChanges = &changes;

  AllocationCounter counter;
  ASSERT_EQ(plugin->setProcessing(1), kResultOk);
  data.symbolicSampleSize = kSample32;
  data.numSamples = kFrames;
  in.channelBuffers32 = fIn;
  out.channelBuffers32 = fOut;
  EXPECT_EQ(plugin->process(data), kResultOk);
  data.symbolicSampleSize = kSample64;
  in.channelBuffers64 = dIn;
  out.channelBuffers64 = dOut;
  EXPECT_EQ(plugin->process(data), kResultOk);
  data.numSamples = 0;
  EXPECT_EQ(plugin->process(data), kResultOk);
  EXPECT_EQ(plugin->setProcessing(0), kResultOk);
  EXPECT_EQ(counter.End(), 0);

  plugin->terminate();
  plugin->release();
}
