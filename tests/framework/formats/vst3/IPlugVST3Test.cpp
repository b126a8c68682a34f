/*
 * Drives IPlugVST3 through its component and controller interfaces as a host would, using the host
 * helpers for parameter change queues, component handler calls and state streams. TestPlugin has a
 * gain and a switch parameter and two presets. Its ProcessBlock scales its inputs in place before
 * copying them out, so a test whose host buffers change would show that the wrapper passed host
 * memory straight through. Held owns one reference to a plug-in for the length of a test. Prepare
 * calls setupProcessing, setActive and setProcessing in that order before any process call, and
 * Data32 fills ProcessData for one input and one output bus.
 */
#include "framework/formats/vst3/IPlugVST3.h"
#include "tools/vst3host/HostComponentHandler.h"
#include "tools/vst3host/HostParameterChanges.h"
#include "tools/vst3host/HostStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Parameter indices, which are also the IDs used with setParamNormalized, getParamNormalized and
// the parameter change queues.
enum
{
  kGain,
  kSwitch,
  kNumTestParams
};

Config TestConfig()
{
  Config config;
  config.nParams = kNumTestParams;
  config.nPresets = 2;
  config.channelIOStr = "1-1 2-2";
  config.pluginName = "Test";
  config.productName = "Test";
  config.mfrName = "Maker";
  config.vendorVersion = 0x00010001;
  config.plugDoesChunks = true;
  return config;
}

// Multiplies by the gain, working in place on its inputs (as the plug-in does) and then copying;
// records the longest call.
class TestPlugin : public IPlugVST3
{
public:
  TestPlugin() : IPlugVST3(InstanceInfo{}, TestConfig())
  {
    // Gain runs from 0 to 2, so a normalized value n gives a plain gain of 2n: 0.25 gives 0.5,
    // 0.75 gives 1.5 and 1.0 gives 2, as the tests use.
    GetParam(kGain)->InitDouble("Gain", 1.0, 0.0, 2.0, 0.01, "x");
    GetParam(kSwitch)->InitBool("Switch", false);
    // Preset values are plain and in parameter order; restoring preset 1, Half, sets gain 0.5,
    // which reads back as 0.25 normalized in the editor test.
    MakePresetFromValues("One", std::vector<double>{1.0, 0.0}.data(), 2);
    MakePresetFromValues("Half", std::vector<double>{0.5, 1.0}.data(), 2);
  }

  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    // Holds the largest nFrames seen, so the slicing test can check that one call reached
    // kMaxSliceFrames and none went past it.
    mLongestCall = std::max(mLongestCall, nFrames);
    const double gain = GetParam(kGain)->Value();
    for (int c = 0; c < NChannelsConnected(::kOutput); ++c)
      for (int i = 0; i < nFrames; ++i)
      {
        // Writing into the inputs first makes shared memory visible: if the wrapper handed the
        // host's input buffers through, the host's input vectors would change after process.
        inputs[c][i] *= gain;
        outputs[c][i] = inputs[c][i];
      }
  }

  int mLongestCall = 0;
};

// The object as a host holds it; released when the test ends.
struct Held
{
  // Created with new because the object is reference counted; the destructor's release gives back
  // that creation reference.
  TestPlugin* plugin = new TestPlugin;
  ~Held() { plugin->release(); }
};

// Only symbolicSampleSize makes the data 32-bit; callers with 64-bit buffers overwrite it with
// kSample64 after the call.
ProcessData Data32(AudioBusBuffers& in, AudioBusBuffers& out, int nFrames, IParameterChanges* changes = nullptr)
{
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  data.numSamples = nFrames;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  data.inputParameterChanges = changes;
  return data;
}

void Prepare(TestPlugin& plugin, int32 sampleSize = kSample32)
{
  // Realtime mode, the given sample size, 512 frames at most per block and 48 kHz; the slicing
  // test later passes far more than 512 frames in one call.
  ProcessSetup setup{kRealtime, sampleSize, 512, 48000.0};
  ASSERT_EQ(plugin.setupProcessing(setup), kResultOk);
  ASSERT_EQ(plugin.setActive(1), kResultOk);
  ASSERT_EQ(plugin.setProcessing(1), kResultOk);
}
} // namespace

TEST(IPlugVST3, HostInputsStayUntouchedAndOutputsCarryTheResult)
{
  Held held;
  Prepare(*held.plugin);
  held.plugin->setParamNormalized(kGain, 0.25); // gain 0.5
  std::vector<float> left(100, 1.0f);
  std::vector<float> right(100, -2.0f);
  std::vector<float> outLeft(100, 9.0f);
  std::vector<float> outRight(100, 9.0f);
  float* ins[2] = {left.data(), right.data()};
  float* outs[2] = {outLeft.data(), outRight.data()};
  AudioBusBuffers in{};
  in.numChannels = 2;
  in.channelBuffers32 = ins;
  AudioBusBuffers out{};
  out.numChannels = 2;
  out.channelBuffers32 = outs;
  ProcessData data = Data32(in, out, 100);
  ASSERT_EQ(held.plugin->process(data), kResultOk);
  // The host inputs keep their values even though ProcessBlock scaled its inputs in place, so the
  // plug-in worked on copies.
  EXPECT_EQ(left, std::vector<float>(100, 1.0f));
  EXPECT_EQ(right, std::vector<float>(100, -2.0f));
  EXPECT_EQ(outLeft, std::vector<float>(100, 0.5f));
  EXPECT_EQ(outRight, std::vector<float>(100, -1.0f));
  // With sound on both outputs, no silence bit is set.
  EXPECT_EQ(out.silenceFlags, 0u);
}

TEST(IPlugVST3, SilentInputsReadAsZeroAndSilentOutputsAreFlagged)
{
  Held held;
  Prepare(*held.plugin);
  std::vector<float> left(64, 1.0f);
  std::vector<float> right(64, 3.0f);
  std::vector<float> outLeft(64, 9.0f);
  std::vector<float> outRight(64, 9.0f);
  float* ins[2] = {left.data(), right.data()};
  float* outs[2] = {outLeft.data(), outRight.data()};
  AudioBusBuffers in{};
  in.numChannels = 2;
  in.silenceFlags = 2; // the right channel is silent, whatever its buffer holds
  in.channelBuffers32 = ins;
  AudioBusBuffers out{};
  out.numChannels = 2;
  // Both outputs are marked silent beforehand, so the result shows that the wrapper rewrites the
  // flags from what was produced rather than keeping the host's bits.
  out.silenceFlags = 3;
  out.channelBuffers32 = outs;
  ProcessData data = Data32(in, out, 64);
  ASSERT_EQ(held.plugin->process(data), kResultOk);
  // At the default gain of 1, left passes 1.0 through, while right yields zeros because its input
  // reads as silent, so only bit 1 ends up set, giving 2.
  EXPECT_EQ(outLeft, std::vector<float>(64, 1.0f));
  EXPECT_EQ(outRight, std::vector<float>(64, 0.0f));
  EXPECT_EQ(out.silenceFlags, 2u);
}

// Every layout of 64-bit buffers a host may hand gives the outputs of separate buffers: in place,
// crossed, an output on the other channel's input, outputs overlapping their own inputs by a few
// frames; a silent input reads as silence also where it is its own output.
TEST(IPlugVST3, EveryHostBufferLayoutGivesTheSameOutputs)
{
  constexpr int kFrames = 300;
  struct Layout
  {
    const char* name;
    int in[2];
    int out[2];
    uint64 silenceFlags;
  };
  const Layout layouts[] = {
    {"separate", {0, kFrames}, {2 * kFrames, 3 * kFrames}, 0},
    {"in place", {0, kFrames}, {0, kFrames}, 0},
    {"crossed", {0, kFrames}, {kFrames, 0}, 0},
    {"left output on the right input", {0, kFrames}, {kFrames, 2 * kFrames}, 0},
    {"outputs shifted over their inputs", {0, 2 * kFrames}, {3, 2 * kFrames + 7}, 0},
    {"in place, right input silent", {0, kFrames}, {0, kFrames}, 2},
  };
  for (const Layout& layout : layouts)
  {
    Held held;
    Prepare(*held.plugin, kSample64);
    held.plugin->setParamNormalized(kGain, 0.75); // gain 1.5
    // One pool holds every channel, filled with 99 so that any frame the wrapper fails to write
    // would show up as a wrong output; each layout places inputs and outputs at its own offsets,
    // e.g. the shifted layout puts the left output three frames into the left input.
    std::vector<double> pool(4 * kFrames + 16, 99.0);
    std::vector<double> expected[2];
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kFrames; ++i)
      {
        // Samples are 0.25 i minus the channel index, e.g. channel 1 at frame 4 is 0; the expected
        // output is 1.5 times that, or 0 where the layout's silence bit for the channel is set.
        const double sample = 0.25 * i - c;
        pool[static_cast<std::size_t>(layout.in[c] + i)] = sample;
        expected[c].push_back((layout.silenceFlags >> c) & 1 ? 0.0 : 1.5 * sample);
      }
    double* ins[2] = {pool.data() + layout.in[0], pool.data() + layout.in[1]};
    double* outs[2] = {pool.data() + layout.out[0], pool.data() + layout.out[1]};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.silenceFlags = layout.silenceFlags;
    in.channelBuffers64 = ins;
    AudioBusBuffers out{};
    out.numChannels = 2;
    out.channelBuffers64 = outs;
    // Data32 marks the data as 32-bit, so the size is switched to match these 64-bit buffers.
    ProcessData data = Data32(in, out, kFrames);
    data.symbolicSampleSize = kSample64;
    ASSERT_EQ(held.plugin->process(data), kResultOk);
    // Outputs are read only after process returns, so wherever an output aliases an input, the
    // result must still be computed from the inputs as they were before any output was written.
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(std::vector<double>(outs[c], outs[c] + kFrames), expected[c]) << layout.name << ", channel " << c;
  }
}

TEST(IPlugVST3, LongBlocksAreSlicedAndBothSampleSizesProcess)
{
  for (int32 sampleSize : {kSample32, kSample64})
  {
    Held held;
    Prepare(*held.plugin, sampleSize);
    held.plugin->setParamNormalized(kGain, 1.0); // gain 2
    // 20000 frames is far beyond the 512 declared in Prepare; the wrapper must cut the block into
    // calls of at most kMaxSliceFrames, and the check below expects at least one full slice.
    constexpr int kFrames = 20000;
    std::vector<double> in64(kFrames, 0.25);
    std::vector<double> out64(kFrames, 0.0);
    std::vector<float> in32(kFrames, 0.25f);
    std::vector<float> out32(kFrames, 0.0f);
    double* ins64[1] = {in64.data()};
    double* outs64[1] = {out64.data()};
    float* ins32[1] = {in32.data()};
    float* outs32[1] = {out32.data()};
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement monoOut = SpeakerArr::kMono;
    // Both buses are set to mono so that a single buffer on each side matches the plug-in's
    // channel count.
    ASSERT_EQ(held.plugin->setBusArrangements(&mono, 1, &monoOut, 1), kResultTrue);
    AudioBusBuffers in{};
    AudioBusBuffers out{};
    in.numChannels = 1;
    out.numChannels = 1;
    if (sampleSize == kSample32)
    {
      in.channelBuffers32 = ins32;
      out.channelBuffers32 = outs32;
    }
    else
    {
      in.channelBuffers64 = ins64;
      out.channelBuffers64 = outs64;
    }
    ProcessData data = Data32(in, out, kFrames);
    data.symbolicSampleSize = sampleSize;
    ASSERT_EQ(held.plugin->process(data), kResultOk);
    EXPECT_EQ(held.plugin->mLongestCall, IPlugVST3::kMaxSliceFrames);
    // Every one of the 20000 frames must equal 0.25 times gain 2, so frames past the first slice
    // were processed and written back too.
    if (sampleSize == kSample32)
      EXPECT_EQ(out32, std::vector<float>(kFrames, 0.5f));
    else
      EXPECT_EQ(out64, std::vector<double>(kFrames, 0.5));
  }
}

TEST(IPlugVST3, MalformedProcessCallsAreRefusedOrHarmless)
{
  Held held;
  Prepare(*held.plugin);
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  // A negative frame count is refused, and so is an unknown sample-size code.
  data.numSamples = -1;
  EXPECT_EQ(held.plugin->process(data), kInvalidArgument);
  data.numSamples = 16;
  data.symbolicSampleSize = 7;
  EXPECT_EQ(held.plugin->process(data), kInvalidArgument);
  // No buses at all, or buses without buffers: nothing to read or write.
  data.symbolicSampleSize = kSample32;
  // ProcessData has no buses yet, and a call with nothing to read or write still succeeds.
  EXPECT_EQ(held.plugin->process(data), kResultOk);
  AudioBusBuffers in{};
  AudioBusBuffers out{};
  in.numChannels = 2;
  out.numChannels = 2;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  // Both buses claim two channels, but their buffer arrays are null.
  EXPECT_EQ(held.plugin->process(data), kResultOk);
  // Queues that report nonsense are skipped.
  HostParameterChanges changes;
  // A NaN value on the gain queue is skipped, so gain stays at its default of 1, which is 0.5
  // normalized, while the valid switch change at frame offset 2 still applies.
  changes.Add(kGain, 4, std::nan(""));
  changes.Add(kSwitch, 2, 1.0);
  data.inputParameterChanges = &changes;
  EXPECT_EQ(held.plugin->process(data), kResultOk);
  EXPECT_DOUBLE_EQ(held.plugin->getParamNormalized(kGain), 0.5);
  EXPECT_DOUBLE_EQ(held.plugin->getParamNormalized(kSwitch), 1.0);
}

TEST(IPlugVST3, EditorGesturesAndPresetRecallsReachTheHost)
{
  Held held;
  HostComponentHandler handler;
  // The wrapper takes its own reference to the handler, raising the handler's count from one to
  // two.
  ASSERT_EQ(held.plugin->setComponentHandler(&handler), kResultOk);
  EXPECT_EQ(handler.RefCount(), 2u);

  held.plugin->BeginInformHostOfParamChangeFromUI(kGain);
  held.plugin->SendParameterValueFromUI(kGain, 0.75);
  held.plugin->EndInformHostOfParamChangeFromUI(kGain);
  EXPECT_DOUBLE_EQ(held.plugin->getParamNormalized(kGain), 0.75);
  ASSERT_TRUE(held.plugin->RestorePreset(1));
  EXPECT_DOUBLE_EQ(held.plugin->getParamNormalized(kGain), 0.25);
  held.plugin->InformHostOfPresetChange();

  // A UI gesture reaches the host as begin, then perform with the normalized value, then end;
  // RestorePreset and InformHostOfPresetChange each send one restart with the same flag, so a
  // preset recall is reported twice here.
  const std::vector<std::string> expected = {"begin 0", "perform 0 0.750000", "end 0", "restart 4", "restart 4"};
  EXPECT_EQ(handler.Calls(), expected);

  // Host-set values are not echoed back to the host.
  handler.ClearCalls();
  held.plugin->setParamNormalized(kSwitch, 1.0);
  EXPECT_TRUE(handler.Calls().empty());

  // Terminating lets go of the handler.
  EXPECT_EQ(held.plugin->terminate(), kResultOk);
  EXPECT_EQ(handler.RefCount(), 1u);
  // A second terminate, with the handler already let go, is accepted as well.
  EXPECT_EQ(held.plugin->terminate(), kResultOk);
}

TEST(IPlugVST3, ControllerStateIsEmptyAndComponentStateIsThePluginsWithAFlag)
{
  Held held;
  // A non-default gain makes the restored copy distinguishable from a fresh plug-in, whose gain
  // reads 0.5 normalized.
  held.plugin->setParamNormalized(kGain, 0.1);
  HostStream controllerState;
  ASSERT_EQ(static_cast<IEditController*>(held.plugin)->getState(&controllerState), kResultOk);
  // The controller stores nothing and accepts an empty stream, so everything that persists travels
  // in the component state.
  EXPECT_TRUE(controllerState.Bytes().empty());
  HostStream empty;
  EXPECT_EQ(static_cast<IEditController*>(held.plugin)->setState(&empty), kResultOk);

  HostStream componentState;
  ASSERT_EQ(static_cast<IComponent*>(held.plugin)->getState(&componentState), kResultOk);
  // Two plain values, then the 32-bit flag.
  ASSERT_EQ(componentState.Bytes().size(), 2 * 8 + 4u);

  Held other;
  // Reading starts again at the front of the bytes just written.
  componentState.Rewind();
  // A second, separate instance loads the state; matching gains show the values went through the
  // stream.
  ASSERT_EQ(static_cast<IComponent*>(other.plugin)->setState(&componentState), kResultOk);
  EXPECT_DOUBLE_EQ(other.plugin->getParamNormalized(kGain), held.plugin->getParamNormalized(kGain));
}
