#include "tests/modules/EngineHandOver.h"
#include "tests/modules/ModuleFixture.h"
#include "tests/modules/PresetTable.h"

#include "dsp/ChannelStrip.h"
#include "tools/vst2host/Renderer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
struct ProcessingCase
{
  int program;
  bool doublePrecision;
  int channels;
  int blockFrames;
  int sampleRate;
};

std::string Describe(const ProcessingCase& c)
{
  return "program " + std::to_string(c.program) + (c.doublePrecision ? ", 64-bit" : ", 32-bit") + ", " +
         std::to_string(c.channels) + " channel(s), blocks of " + std::to_string(c.blockFrames) + " at " +
         std::to_string(c.sampleRate) + " Hz";
}

// What the module's output must be: the engine alone, driven through the same history as the
// plug-in inside the module. Opening hands over the defaults at the engine's construction rate; the
// host's sample rate and block size each reset it; the program recall hands over the program's
// values; then every host block goes to the engine in one call. Single-precision hosts round the
// input to float on the way in and the result on the way out.
AudioBuffer ProcessWithEngine(const AudioBuffer& input, const ProcessingCase& c)
{
  auto engine = std::make_unique<ChannelStrip>();
  HandOverToEngine(*engine, kProgramValues[0]);
  engine->Reset(c.sampleRate);
  engine->Reset(c.sampleRate);
  HandOverToEngine(*engine, kProgramValues[c.program]);

  AudioBuffer output = input;
  const auto frames = input.NumFrames();
  const auto block = static_cast<std::size_t>(c.blockFrames);
  std::vector<double> left(block);
  std::vector<double> right(block);
  for (std::size_t offset = 0; offset < frames; offset += block)
  {
    const std::size_t n = std::min(block, frames - offset);
    for (std::size_t i = 0; i < n; ++i)
    {
      left[i] = input.channels[0][offset + i];
      right[i] = c.channels == 2 ? input.channels[1][offset + i] : 0.0;
      if (!c.doublePrecision)
      {
        left[i] = static_cast<float>(left[i]);
        right[i] = static_cast<float>(right[i]);
      }
    }
    // In one-channel mode the engine reads only the first channel.
    double* channels[2] = {left.data(), c.channels == 2 ? right.data() : left.data()};
    engine->SetNumChannels(c.channels);
    engine->Process(channels, static_cast<int>(n));
    for (int ch = 0; ch < c.channels; ++ch)
    {
      for (std::size_t i = 0; i < n; ++i)
      {
        const double sample = channels[ch][i];
        output.channels[static_cast<std::size_t>(ch)][offset + i] =
          c.doublePrecision ? sample : static_cast<double>(static_cast<float>(sample));
      }
    }
  }
  return output;
}

void PrintTo(const ProcessingCase& c, std::ostream* out)
{
  *out << Describe(c);
}

class ModuleProcessingTest : public PluginModuleTest, public ::testing::WithParamInterface<ProcessingCase>
{
};

std::vector<ProcessingCase> AllCases()
{
  std::vector<ProcessingCase> cases;
  for (int program = 0; program < kProgramCount; ++program)
    for (bool doublePrecision : {false, true})
      cases.push_back({program, doublePrecision, 2, 512, 48000});
  // Mono, odd block sizes with a short last block, other rates.
  cases.push_back({3, false, 1, 512, 48000});
  cases.push_back({5, true, 1, 300, 44100});
  cases.push_back({2, true, 2, 1000, 96000});
  cases.push_back({6, false, 2, 64, 22050});
  return cases;
}
} // namespace

TEST_P(ModuleProcessingTest, OutputIsTheEnginesBitForBit)
{
  const ProcessingCase c = GetParam();
  const AudioBuffer input = MakeBassInput(c.sampleRate, c.channels);

  const std::unique_ptr<EffectInstance> instance = NewInstance();
  ASSERT_TRUE(instance);
  RenderSettings settings;
  settings.program = c.program;
  settings.sampleRate = c.sampleRate;
  settings.blockFrames = c.blockFrames;
  settings.doublePrecision = c.doublePrecision;
  AudioBuffer rendered;
  std::string error;
  ASSERT_TRUE(RenderThrough(*instance, input, settings, rendered, error)) << error;
  EXPECT_EQ(instance->CurrentProgram(), c.program);

  const AudioBuffer expected = ProcessWithEngine(input, c);
  ASSERT_EQ(rendered.NumChannels(), c.channels);
  ASSERT_EQ(rendered.NumFrames(), input.NumFrames());
  for (int ch = 0; ch < c.channels; ++ch)
  {
    const std::vector<double>& got = rendered.channels[static_cast<std::size_t>(ch)];
    const std::vector<double>& want = expected.channels[static_cast<std::size_t>(ch)];
    const auto mismatch = std::mismatch(got.begin(), got.end(), want.begin(),
                                        [](double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; });
    EXPECT_TRUE(mismatch.first == got.end())
      << Describe(c) << ": channel " << ch << " first differs at frame " << (mismatch.first - got.begin()) << ": "
      << *mismatch.first << " from the module, " << *mismatch.second << " from the engine";
  }
  // The chain did something: the output is not the input.
  EXPECT_NE(rendered.channels[0], input.channels[0]) << Describe(c);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ModuleProcessingTest, ::testing::ValuesIn(AllCases()));
