/*
 * Renders audio through the plug-in as a host does and compares it bit for bit with ChannelStrip
 * driven directly through the same hand-overs and reset, over every program, both sample
 * precisions, mono and stereo, and several block sizes and rates. A second test renders one
 * 1024-frame block carrying parameter changes at sample offsets, and also the same audio split
 * into blocks at those offsets with each change at offset 0, and expects identical output.
 */
#include "tests/modules/EngineHandOver.h"
#include "tests/modules/PresetTable.h"
#include "tests/modules/vst3/Vst3Fixture.h"

#include "dsp/ChannelStrip.h"
#include "tools/vst3host/HostParameterChanges.h"
#include "tools/vst3host/Vst3Renderer.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace Steinberg;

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

void PrintTo(const ProcessingCase& c, std::ostream* out)
{
  *out << Describe(c);
}

// The engine alone through the history the plug-in gives it inside the module: initialising hands
// over the defaults, the processing set-up resets it at the host's rate, the state hands over the
// program's values, then every host block goes to the engine. Single-precision hosts round the
// input to float on the way in and the result on the way out.
AudioBuffer ProcessWithEngine(const AudioBuffer& input, const ProcessingCase& c)
{
  auto engine = std::make_unique<ChannelStrip>();
  HandOverToEngine(*engine, kProgramValues[0]);
  engine->Reset(c.sampleRate);
  HandOverToEngine(*engine, kProgramValues[c.program]);

  AudioBuffer output = input;
  const auto frames = input.NumFrames();
  const auto block = static_cast<std::size_t>(c.blockFrames);
  std::vector<double> left(block);
  std::vector<double> right(block);
  // The last block is shorter when frames is not a multiple of the block size: 1000 frames in
  // blocks of 333 give three blocks of 333 and one of 1.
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
    // For one channel both pointers name the left buffer, and only channel 0 is copied back out.
    double* channels[2] = {left.data(), c.channels == 2 ? right.data() : left.data()};
    engine->SetNumChannels(c.channels);
    engine->Process(channels, static_cast<int>(n));
    for (int ch = 0; ch < c.channels; ++ch)
      for (std::size_t i = 0; i < n; ++i)
      {
        const double sample = channels[ch][i];
        // In single precision the double result is rounded to float and back, as a 32-bit host's
        // output buffer would hold it.
        output.channels[static_cast<std::size_t>(ch)][offset + i] =
          c.doublePrecision ? sample : static_cast<double>(static_cast<float>(sample));
      }
  }
  return output;
}

void ExpectBitIdentical(const AudioBuffer& got, const AudioBuffer& want, const std::string& what)
{
  ASSERT_EQ(got.NumChannels(), want.NumChannels()) << what;
  for (int ch = 0; ch < got.NumChannels(); ++ch)
  {
    const std::vector<double>& a = got.channels[static_cast<std::size_t>(ch)];
    const std::vector<double>& b = want.channels[static_cast<std::size_t>(ch)];
    ASSERT_EQ(a.size(), b.size()) << what;
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(),
                                        [](double x, double y) { return std::memcmp(&x, &y, sizeof(x)) == 0; });
    // The streamed message, which dereferences the mismatch, is built only when the check fails,
    // and the sizes are equal by then.
    EXPECT_TRUE(mismatch.first == a.end()) << what << ": channel " << ch << " first differs at frame "
                                           << (mismatch.first - a.begin()) << ": " << *mismatch.first << " vs "
                                           << *mismatch.second;
  }
}

std::vector<ProcessingCase> AllCases()
{
  // Two cases per program, six across the three rates, and two more with long and one-frame
  // blocks: 2 × kProgramCount + 8 cases in all.
  std::vector<ProcessingCase> cases;
  for (int program = 0; program < kProgramCount; ++program)
    for (bool doublePrecision : {false, true})
      cases.push_back({program, doublePrecision, 2, 511, 48000});
  for (int rate : {44100, 48000, 96000})
  {
    cases.push_back({3, false, 1, 333, rate});
    cases.push_back({5, true, 2, 1001, rate});
  }
  // Blocks longer than the wrapper's and the engine's slices.
  cases.push_back({2, true, 2, 9000, 44100});
  // And the shortest blocks, one frame each.
  cases.push_back({6, false, 2, 1, 44100});
  return cases;
}

class Vst3ProcessingTest : public Vst3ModuleTest, public ::testing::WithParamInterface<ProcessingCase>
{
};
} // namespace

TEST_P(Vst3ProcessingTest, OutputIsTheEnginesBitForBit)
{
  const ProcessingCase c = GetParam();
  // Short for one-frame blocks: every block is a call through the whole interface.
  const AudioBuffer input = MakeBassInput(c.sampleRate, c.channels, c.blockFrames == 1 ? 0.05 : 0.3);
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  Vst3RenderSettings settings;
  // The state holds the program's plain values, the same values ProcessWithEngine hands over last.
  settings.state = PlainListState(kProgramValues[c.program], kParameterCount);
  settings.sampleRate = c.sampleRate;
  settings.blockFrames = c.blockFrames;
  settings.doublePrecision = c.doublePrecision;
  AudioBuffer rendered;
  std::string error;
  ASSERT_TRUE(RenderThrough(*plugin, input, settings, rendered, error)) << error;
  ExpectBitIdentical(rendered, ProcessWithEngine(input, c), Describe(c));
  // Guards against a plug-in and an engine that both pass the input through unchanged, which would
  // pass the bit-for-bit check trivially.
  EXPECT_NE(rendered.channels[0], input.channels[0]) << Describe(c);
}

INSTANTIATE_TEST_SUITE_P(Programs, Vst3ProcessingTest, ::testing::ValuesIn(AllCases()));

namespace
{
// A point change for the host's queue: the parameter, the sample offset within its block, and the
// value.
struct Change
{
  Vst::ParamID id;
  int offset;
  double value;
};

// Renders blocks of blockFrames, 64-bit stereo at 48 kHz, handing the plug-in changes[b] with block b.
AudioBuffer RenderWithChanges(PluginInstance& plugin, const AudioBuffer& input, const std::vector<int>& blocks,
                              const std::vector<std::vector<Change>>& changes)
{
  Vst3ProcessSetup setup;
  setup.sampleRate = 48000;
  setup.maxBlockFrames = 4096;
  setup.doublePrecision = true;
  std::string error;
  EXPECT_TRUE(plugin.Prepare(setup, error)) << error;
  AudioBuffer output = input;
  std::size_t offset = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b)
  {
    const auto n = static_cast<std::size_t>(blocks[b]);
    // Each block's input is copied out of the whole buffer, so the input needs two channels and at
    // least as many frames as the blocks add up to.
    std::vector<double> in[2] = {{input.channels[0].begin() + offset, input.channels[0].begin() + offset + n},
                                 {input.channels[1].begin() + offset, input.channels[1].begin() + offset + n}};
    std::vector<double> out[2] = {std::vector<double>(n), std::vector<double>(n)};
    double* inPointers[2] = {in[0].data(), in[1].data()};
    double* outPointers[2] = {out[0].data(), out[1].data()};
    // A fresh queue for every block, left empty when changes has no entry for b, so a shorter
    // changes list leaves the remaining blocks without changes.
    HostParameterChanges queue;
    if (b < changes.size())
      for (const Change& change : changes[b])
        queue.Add(change.id, change.offset, change.value);
    EXPECT_EQ(plugin.Process(inPointers, outPointers, static_cast<int>(n), &queue), kResultOk);
    for (int c = 0; c < 2; ++c)
      std::copy(out[c].begin(), out[c].end(), output.channels[static_cast<std::size_t>(c)].begin() + static_cast<std::ptrdiff_t>(offset));
    offset += n;
  }
  plugin.Stop();
  return output;
}

struct SplitCase
{
  const char* what;
  std::vector<Change> changes; // in the one block of 1024 frames
  // The same as blocks and per-block changes with offset 0.
  std::vector<int> blocks;
  // One list per entry of blocks; lists may be empty or missing at the end.
  std::vector<std::vector<Change>> splitChanges;
};
} // namespace

TEST_F(Vst3ModuleTest, ParameterChangesActAtTheirSampleOffsets)
{
  // Output gain (23), input gain (0), compressor switch (22) and threshold (18).
  const SplitCase cases[] = {
    {"one change mid-block", {{23, 300, 0.5}}, {300, 724}, {{}, {{23, 0, 0.5}}}},
    {"a change at offset 0", {{0, 0, 0.8}}, {1024}, {{{0, 0, 0.8}}}},
    {"two parameters at different offsets",
     {{0, 100, 0.7}, {23, 700, 0.3}},
     {100, 600, 324},
     {{}, {{0, 0, 0.7}}, {{23, 0, 0.3}}}},
    {"two points of one parameter", {{0, 200, 0.9}, {0, 900, 0.4}}, {200, 700, 124}, {{}, {{0, 0, 0.9}}, {{0, 0, 0.4}}}},
    {"a switch and its threshold together",
     {{22, 512, 1.0}, {18, 512, 0.2}},
     {512, 512},
     {{}, {{22, 0, 1.0}, {18, 0, 0.2}}}},
    {"a change at the block's end acts from the next block", {{23, 1024, 0.1}}, {1024, 0}, {{}, {{23, 0, 0.1}}}},
    {"an offset beyond the block is its end", {{23, 5000, 0.1}}, {1024, 0}, {{}, {{23, 0, 0.1}}}},
    {"a negative offset is the block's start", {{23, -7, 0.6}}, {1024}, {{{23, 0, 0.6}}}},
    {"an unknown parameter is ignored", {{24, 10, 0.6}, {0x7FFFFFFF, 20, 0.1}}, {1024}, {{}}},
  };
  // 0.001 s beyond 2048 frames is 48 frames at 48 kHz, so the input covers both renders, which
  // each take 2048 frames.
  const AudioBuffer input = MakeBassInput(48000, 2, 2048.0 / 48000 + 0.001);
  // Each case must equal its split form. For "one change mid-block" the whole render gets output
  // gain 0.5 at frame 300 of block 0, and the split render gets blocks of 300, 724 and 1024 with
  // the change at offset 0 of the second. For an offset at or past 1024, the split form hands the
  // change with a block of zero frames.
  for (const SplitCase& c : cases)
  {
    // A second block after the changes shows that their effect carries on.
    std::vector<int> wholeBlocks = {1024, 1024};
    std::vector<int> splitBlocks = c.blocks;
    splitBlocks.push_back(1024);
    std::vector<std::vector<Change>> splitChanges = c.splitChanges;

    // Two fresh instances, so neither render carries state from the other or from an earlier case.
    const std::unique_ptr<PluginInstance> whole = NewInstance();
    const std::unique_ptr<PluginInstance> split = NewInstance();
    ASSERT_TRUE(whole && split);
    // {c.changes} is a single list, so only the first 1024-frame block gets the changes and the
    // second shows their lasting effect.
    AudioBuffer a = RenderWithChanges(*whole, input, wholeBlocks, {c.changes});
    AudioBuffer b = RenderWithChanges(*split, input, splitBlocks, splitChanges);
    // The output starts as a copy of the input, so its 48 frames beyond those rendered stay input;
    // cutting to 2048 compares only the rendered frames.
    for (auto& channel : a.channels)
      channel.resize(2048);
    for (auto& channel : b.channels)
      channel.resize(2048);
    ExpectBitIdentical(a, b, c.what);
  }
}
