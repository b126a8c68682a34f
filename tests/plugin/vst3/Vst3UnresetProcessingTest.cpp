// A host that processes before it activates the plug-in (and before any set-up) still gets finite
// audio from every factory program: the first reset happens then, and the result is the one an
// activation would have given at that point.

#include "plugin/VardelQ5870.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
std::vector<double> PlayProgram(int program, bool activate)
{
  constexpr int kFrames = 512;
  std::vector<double> in(kFrames);
  for (int i = 0; i < kFrames; ++i)
    in[static_cast<std::size_t>(i)] = 0.5 * std::sin(0.02 * i);
  std::vector<double> left(kFrames);
  std::vector<double> right(kFrames);
  double* inputs[2] = {in.data(), in.data()};
  double* outputs[2] = {left.data(), right.data()};

  auto* plugin = new VardelQ5870(InstanceInfo{});
  EXPECT_EQ(plugin->initialize(nullptr), kResultOk);
  plugin->RestorePreset(program);
  if (activate)
  {
    EXPECT_EQ(plugin->setActive(1), kResultOk);
  }
  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
  inBus.numChannels = outBus.numChannels = 2;
  inBus.channelBuffers64 = inputs;
  outBus.channelBuffers64 = outputs;
  ProcessData data{};
  data.symbolicSampleSize = kSample64;
  data.numSamples = kFrames;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  EXPECT_EQ(plugin->process(data), kResultOk);
  plugin->terminate();
  plugin->release();
  left.insert(left.end(), right.begin(), right.end());
  return left;
}
} // namespace

TEST(Vst3UnresetProcessingTest, ProcessingBeforeActivationPlaysAsAfterIt)
{
  for (int program = 0; program < 8; ++program)
  {
    const std::vector<double> unreset = PlayProgram(program, false);
    const std::vector<double> activated = PlayProgram(program, true);
    for (std::size_t i = 0; i < unreset.size(); ++i)
    {
      ASSERT_TRUE(std::isfinite(unreset[i])) << "program " << program << " sample " << i;
      ASSERT_EQ(std::memcmp(&unreset[i], &activated[i], sizeof(double)), 0) << "program " << program << " sample " << i;
    }
  }
}
