// Counts heap allocations made while the plug-in on the VST3 wrapper processes blocks, with
// parameter changes inside them: the audio path must make none.

#include "plugin/VardelQ5870.h"
#include "tools/vst3host/HostParameterChanges.h"
#include "tests/plugin/StereoTestBuffers.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Vst3RealTimeTest, ProcessingWithParameterChangesAllocatesNothing)
{
  // More than three full slices plus 17 frames, so the wrapper's block splitting runs through
  // whole slices and a short remainder.
  constexpr int kFrames = 3 * IPlugVST3::kMaxSliceFrames + 17;
  StereoTestBuffers<float> floats(kFrames, 0.25f);
  StereoTestBuffers<double> doubles(kFrames, 0.25);

  auto* plugin = new VardelQ5870(InstanceInfo{});
  ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 512, 11025.0};
  ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
  ASSERT_EQ(plugin->setActive(1), kResultOk);
  plugin->setParamNormalized(kDriveEnable, 1.0);
  plugin->setParamNormalized(kTransient, 1.0);

  HostParameterChanges changes;
  // The changes fall at offsets inside the block, two of them on one parameter, so they must be
  // applied within the block without allocating.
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

  // Counting starts before setProcessing, so switching processing on and off is checked too.
  AllocationCounter counter;
  ASSERT_EQ(plugin->setProcessing(1), kResultOk);
  data.symbolicSampleSize = kSample32;
  data.numSamples = kFrames;
  in.channelBuffers32 = floats.in;
  out.channelBuffers32 = floats.out;
  EXPECT_EQ(plugin->process(data), kResultOk);
  // The same change list is delivered again, this time with 64-bit buffers.
  data.symbolicSampleSize = kSample64;
  in.channelBuffers64 = doubles.in;
  out.channelBuffers64 = doubles.out;
  EXPECT_EQ(plugin->process(data), kResultOk);
  // A call with no frames must also succeed without allocating.
  data.numSamples = 0;
  EXPECT_EQ(plugin->process(data), kResultOk);
  EXPECT_EQ(plugin->setProcessing(0), kResultOk);
  EXPECT_EQ(counter.End(), 0);

  plugin->terminate();
  // release drops the reference the plug-in was created with.
  plugin->release();
}
