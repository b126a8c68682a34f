/*
 * Checks the plug-in's audio path against a ChannelStrip driven directly with the same settings,
 * so any difference comes from how the plug-in prepares the engine or hands blocks to it.
 * UseEveryStage turns enough stages on for a wrong setting to show in the output. PrepareReference
 * repeats the plug-in's order of applying parameters, resetting, then sending the frequencies
 * again. The tests cover rate truncation, block splitting, meters over long blocks, channel
 * connections and the tail size that depends on the host.
 */
#include "PluginFixture.h"

#include "plugin/EngineParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr int kChannels = 2;

// Samples amplitude * sin(2π * frequency * i / rate) from i = 0, so every call starts at phase
// zero.
std::vector<double> Tone(int nFrames, double frequency, double amplitude, double rate)
{
  std::vector<double> signal(static_cast<std::size_t>(nFrames));
  for (int i = 0; i < nFrames; ++i)
    signal[static_cast<std::size_t>(i)] = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
  return signal;
}

// Every stage on, so that a wrong setting or rate shows in the output.
void UseEveryStage(ObservedPlugin& plugin)
{
  // Preset 1 gives the base settings; drive, transient and a 120 Hz high-pass go on top of it.
  plugin.RestorePreset(1);
  plugin.GetParam(kDriveEnable)->Set(1.0);
  plugin.GetParam(kTransient)->Set(1.0);
  plugin.GetParam(kHiPassFreq)->Set(120.0);
}

// The engine driven directly with the plug-in's current settings.
void PrepareReference(ChannelStrip& engine, const ObservedPlugin& plugin, int wholeHz)
{
  // Parameters are applied before Reset, in the same order the plug-in uses. wholeHz is an
  // integer, so the caller decides how a fractional host rate becomes a whole number.
  for (int i = 0; i < kNumParams; ++i)
    ApplyParameterToEngine(engine, i, *plugin.GetParam(i));
  engine.Reset(wholeHz);
  // The plug-in hands its frequencies over again after every reset, at the new rate.
  for (const int i : {kHiPassFreq, kLowPassFreq, kEQLowFreq, kEQMidFreq, kEQHighFreq})
    ApplyParameterToEngine(engine, i, *plugin.GetParam(i));
}

TEST(ProcessingTest, RateIsTruncatedAndTheBlockIsTheEnginesOutput)
{
  constexpr int kFrames = 4096;
  const std::vector<double> left = Tone(kFrames, 110.0, 0.6, 48000.0);
  const std::vector<double> right = Tone(kFrames, 55.0, 0.4, 48000.0);

  ObservedPlugin plugin;
  UseEveryStage(plugin);
  AEffect* effect = &plugin.GetAEffect();
  // effOpen comes before the rate, as it does from a host.
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  // At 48000.7 Hz, truncation gives 48000 and rounding gives 48001. Matching the 48000 reference
  // while differing from the 48001 one shows that the rate is truncated.
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.7f);
  std::vector<double> in[2] = {left, right};
  std::vector<double> out[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
  effect->processDoubleReplacing(effect, inputs, outputs, kFrames);

  ChannelStrip reference;
  PrepareReference(reference, plugin, 48000);
  std::vector<double> expected[2] = {left, right};
  double* channels[2] = {expected[0].data(), expected[1].data()};
  reference.SetNumChannels(2);
  reference.Process(channels, kFrames);

  ChannelStrip otherRate;
  PrepareReference(otherRate, plugin, 48001);
  std::vector<double> elsewhere[2] = {left, right};
  double* otherChannels[2] = {elsewhere[0].data(), elsewhere[1].data()};
  otherRate.SetNumChannels(2);
  otherRate.Process(otherChannels, kFrames);

  for (int c = 0; c < kChannels; ++c)
  {
    // Exact equality: the plug-in's output must be the engine's output with nothing applied after
    // it.
    EXPECT_EQ(out[c], expected[c]) << "channel " << c;
    EXPECT_NE(out[c], elsewhere[c]) << "channel " << c;
  }
}

TEST(ProcessingTest, LongBlocksEqualShortBlocks)
{
  constexpr int kFrames = 20000;
  for (float rate : {44100.0f, 11025.0f})
  {
    const std::vector<double> signal = Tone(kFrames, 82.4, 0.7, rate);
    std::vector<double> outputs[2];
    // The same signal runs once as a single 20000-frame block and once in 256-frame blocks. The
    // last of these holds 32 frames (20000 = 78 * 256 + 32). Only the left output is kept.
    for (int blockSize : {kFrames, 256})
    {
      ObservedPlugin plugin;
      UseEveryStage(plugin);
      // Each fresh instance resets its parameters, sets the rate and then resets the engine, in
      // that order, before any block.
      plugin.OnParamReset(kReset);
      plugin.SetSampleRate(rate);
      plugin.OnReset();
      std::vector<double> in[2] = {signal, signal};
      // Slot 0 holds the single-block result and slot 1 the short-block one.
      std::vector<double>& out = outputs[blockSize == kFrames ? 0 : 1];
      out.assign(kFrames, 0.0);
      std::vector<double> right(kFrames);
      for (int offset = 0; offset < kFrames; offset += blockSize)
      {
        const int n = std::min(blockSize, kFrames - offset);
        double* inputs[2] = {in[0].data() + offset, in[1].data() + offset};
        double* outs[2] = {out.data() + offset, right.data() + offset};
        plugin.ProcessBlock(inputs, outs, n);
      }
    }
    // Bit-equal results show that splitting done inside the plug-in and splitting done by the host
    // give the same output at both rates.
    EXPECT_EQ(outputs[0], outputs[1]) << "rate " << rate;
  }
}

// At 11025 Hz the engine takes 4096 frames per pass; the meters still read the whole block.
TEST(ProcessingTest, PeaksCoverTheWholeOfALongBlock)
{
  constexpr int kFrames = 10000;
  struct Case
  {
    int loudFrame;
    double loudSample;
  };
  // Every other sample is 0.1, below each loud sample. With 4096-frame passes, frames 100, 5000
  // and 9999 fall in the first, second and third pass, so the peak matches only if every pass is
  // metered.
  for (const Case c : {Case{100, 0.9}, Case{5000, 0.8}, Case{9999, 0.7}})
  {
    ObservedPlugin plugin;
    plugin.OnParamReset(kReset);
    plugin.SetSampleRate(11025.0);
    plugin.OnReset();
    std::vector<double> in[2] = {std::vector<double>(kFrames, 0.1), std::vector<double>(kFrames, 0.1)};
    in[0][static_cast<std::size_t>(c.loudFrame)] = c.loudSample;
    std::vector<double> out[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
    double* inputs[2] = {in[0].data(), in[1].data()};
    double* outputs[2] = {out[0].data(), out[1].data()};
    plugin.ProcessBlock(inputs, outputs, kFrames);
    // The default input gain is 0 dB.
    EXPECT_EQ(plugin.GetEngine().GetInputPeak(), c.loudSample) << "loud frame " << c.loudFrame;
  }
}

TEST(ProcessingTest, MonoWritesOnlyTheFirstOutputAndNoOutputWritesNone)
{
  constexpr int kFrames = 1024;
  const std::vector<double> signal = Tone(kFrames, 220.0, 0.5, 44100.0);

  for (int connected : {1, 0})
  {
    ObservedPlugin plugin;
    UseEveryStage(plugin);
    plugin.OnParamReset(kReset);
    plugin.SetSampleRate(44100.0);
    plugin.OnReset();
    // connected is both the number of connected outputs and the reference engine's channel count:
    // 1 is mono, and 0 connects no output.
    plugin.SetChannelConnections(kOutput, connected);

    std::vector<double> in[2] = {signal, std::vector<double>(kFrames, 0.25)};
    // The 7.0 in the outputs and the 0.25 in the second input are sentinels: any write to them
    // changes them.
    std::vector<double> out[2] = {std::vector<double>(kFrames, 7.0), std::vector<double>(kFrames, 7.0)};
    double* inputs[2] = {in[0].data(), in[1].data()};
    double* outputs[2] = {out[0].data(), out[1].data()};
    plugin.ProcessBlock(inputs, outputs, kFrames);

    ChannelStrip reference;
    PrepareReference(reference, plugin, 44100);
    std::vector<double> expected = signal;
    // Both channel pointers name one buffer, because the reference processes at most one channel.
    double* channels[2] = {expected.data(), expected.data()};
    reference.SetNumChannels(connected);
    reference.Process(channels, kFrames);

    EXPECT_EQ(out[1], std::vector<double>(kFrames, 7.0)) << connected;
    EXPECT_EQ(in[1], std::vector<double>(kFrames, 0.25)) << "second input untouched, " << connected;
    if (connected == 1)
      EXPECT_EQ(out[0], expected);
    else
      EXPECT_EQ(out[0], std::vector<double>(kFrames, 7.0));
    // The engine ran its one-channel mode on input 0 either way.
    EXPECT_EQ(in[0], expected) << connected;
    // The input peak is above zero even with no output connected, so metering still runs.
    EXPECT_GT(plugin.GetEngine().GetInputPeak(), 0.0) << connected;
  }
}

TEST(ProcessingTest, LogicGetsTheLongTailAfterTheFirstReset)
{
  for (const char* host : {"Logic Pro", "REAPER"})
  {
    // The name is set only while the plug-in is being constructed. The tail still changes later,
    // at the first rate set, so the name is read during construction and acted on at reset.
    TestHost::sProductName = host;
    ObservedPlugin plugin;
    TestHost::sProductName = "Test Host";
    EXPECT_EQ(plugin.GetTailSize(), 0) << host;
    AEffect* effect = &plugin.GetAEffect();
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    // Logic Pro gets the long tail only after the rate is set; REAPER keeps 0.
    EXPECT_EQ(plugin.GetTailSize(), std::string(host) == "Logic Pro" ? 16777215 : 0) << host;
    // effGetTailSize must report the same value the plug-in holds.
    EXPECT_EQ(effect->dispatcher(effect, effGetTailSize, 0, 0, nullptr, 0.0f), plugin.GetTailSize()) << host;
  }
}
} // namespace
