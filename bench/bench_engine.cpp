// Cost of ChannelStrip::Process per stereo frame on 512-frame blocks at 48 kHz: with the plug-in's
// default settings (only the gains and the two filters run), with every stage on, and with each
// switchable stage on alone. Before timing, every smoothed setting changes once more after a
// second of audio. Such a glide moves for some 0.4 s and then stops a few hundred units in the
// last place short of its target, where a step no longer changes it; from then on the engine skips
// the redesigns, which would give the same coefficients, and runs frames through the stages in
// blocks. The "AlwaysGliding" cases move every smoothed setting before each block instead, so that
// the filters are redesigned on every frame: the worst case, a host automating them all at once.
// Every iteration restores the block from a source signal first (two 4 KB copies, included).
// The "SilentTail" cases process digital silence after the programme has run for a second and
// been followed by forty seconds of silence: the states decaying towards zero have then reached
// the subnormal range, which processors without flush-to-zero compute far more slowly.

#include "bench/BassNotes.h"
#include "dsp/ChannelStrip.h"
#include "plugin/EngineParameters.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 512;
constexpr int kSourceBlocks = 94; // about one second of programme
constexpr int kTailBlocks = 40 * kRate / kBlockFrames;

struct Programme
{
  std::vector<double> left;
  std::vector<double> right;
};

// About a second of bass notes.
Programme BassProgramme()
{
  Programme programme;
  const int frames = kBlockFrames * kSourceBlocks;
  programme.left.resize(frames);
  programme.right.resize(frames);
  BassNotes notes(kRate);
  for (int i = 0; i < frames; ++i)
    notes.Next(programme.left[i], programme.right[i]);
  return programme;
}

// A new value for every smoothed setting; the other variant moves them back.
void ChangeSmoothedSettings(ChannelStrip& strip, bool variant = false)
{
  strip.SetDriveLevel(variant ? 0.7 : 0.8);
  strip.SetDriveMix(variant ? 0.5 : 0.6);
  strip.SetHighPassFreq(variant ? 30.0 : 40.0);
  strip.SetLowPassFreq(variant ? 18000.0 : 16000.0);
  strip.SetEqLowFreq(variant ? 110.0 : 120.0);
  strip.SetEqLowGain(variant ? 2.0 : 3.0);
  strip.SetEqMidFreq(variant ? 1100.0 : 1000.0);
  strip.SetEqMidGain(variant ? -1.0 : -2.0);
  strip.SetEqMidQ(variant ? 1.2 : 1.5);
  strip.SetEqHighFreq(variant ? 7000.0 : 8000.0);
  strip.SetEqHighGain(variant ? 1.0 : 2.0);
}

void EnableEverything(ChannelStrip& strip)
{
  strip.SetInputPad(true);
  strip.SetPhaseReverse(true);
  strip.SetDriveEnabled(true);
  strip.SetBassBoost(true);
  strip.SetTransientEnabled(true);
  strip.SetEqEnabled(true);
  strip.SetCompEnabled(true);
}

class EngineRunner
{
public:
  explicit EngineRunner(const std::function<void(ChannelStrip&)>& enable)
    : mStrip(std::make_unique<ChannelStrip>())
    , mProgramme(BassProgramme())
    , mLeft(kBlockFrames)
    , mRight(kBlockFrames)
  {
    ApplyParameterDefaultsToEngine(*mStrip);
    enable(*mStrip);
    mStrip->Reset(kRate);
    for (int i = 0; i < kSourceBlocks; ++i)
      ProcessNextBlock();
    ChangeSmoothedSettings(*mStrip);
  }

  // Every block moves the smoothed settings again, so that no glide ever comes to rest.
  void ChangeAgain()
  {
    mVariant = !mVariant;
    ChangeSmoothedSettings(*mStrip, mVariant);
  }

  // From now on the blocks are silent, after kTailBlocks of silence first.
  void StartSilentTail()
  {
    mSilent = true;
    for (int i = 0; i < kTailBlocks; ++i)
      ProcessNextBlock();
  }

  void ProcessNextBlock()
  {
    if (mSilent)
    {
      std::memset(mLeft.data(), 0, sizeof(double) * kBlockFrames);
      std::memset(mRight.data(), 0, sizeof(double) * kBlockFrames);
      Process();
      return;
    }
    const std::size_t offset = static_cast<std::size_t>(mIndex) * kBlockFrames;
    std::memcpy(mLeft.data(), mProgramme.left.data() + offset, sizeof(double) * kBlockFrames);
    std::memcpy(mRight.data(), mProgramme.right.data() + offset, sizeof(double) * kBlockFrames);
    Process();
    mIndex = (mIndex + 1) % kSourceBlocks;
  }

private:
  void Process()
  {
    double* channels[2] = {mLeft.data(), mRight.data()};
    mStrip->SetNumChannels(2);
    mStrip->Process(channels, kBlockFrames);
    benchmark::DoNotOptimize(mLeft.data());
    benchmark::DoNotOptimize(mRight.data());
  }

  std::unique_ptr<ChannelStrip> mStrip;
  Programme mProgramme;
  std::vector<double> mLeft;
  std::vector<double> mRight;
  int mIndex = 0;
  bool mVariant = false;
  bool mSilent = false;
};

void SetFrameCounters(benchmark::State& state)
{
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  // Seconds per stereo frame (printed in ns) and seconds of audio per second of one core.
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

void RunEngine(benchmark::State& state, const std::function<void(ChannelStrip&)>& enable)
{
  EngineRunner runner(enable);
  for (auto _ : state)
    runner.ProcessNextBlock();
  SetFrameCounters(state);
}

// The worst case: the settings move before every block (a host automating all of them at once).
void RunEngineAlwaysGliding(benchmark::State& state, const std::function<void(ChannelStrip&)>& enable)
{
  EngineRunner runner(enable);
  for (auto _ : state)
  {
    runner.ChangeAgain();
    runner.ProcessNextBlock();
  }
  SetFrameCounters(state);
}

void RunEngineSilentTail(benchmark::State& state, const std::function<void(ChannelStrip&)>& enable)
{
  EngineRunner runner(enable);
  runner.StartSilentTail();
  for (auto _ : state)
    runner.ProcessNextBlock();
  SetFrameCounters(state);
}

void BM_EngineDefaults(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip&) {});
}
BENCHMARK(BM_EngineDefaults);

void BM_EngineEveryStage(benchmark::State& state)
{
  RunEngine(state, EnableEverything);
}
BENCHMARK(BM_EngineEveryStage);

void BM_EngineDefaultsAlwaysGliding(benchmark::State& state)
{
  RunEngineAlwaysGliding(state, [](ChannelStrip&) {});
}
BENCHMARK(BM_EngineDefaultsAlwaysGliding);

void BM_EngineEveryStageAlwaysGliding(benchmark::State& state)
{
  RunEngineAlwaysGliding(state, EnableEverything);
}
BENCHMARK(BM_EngineEveryStageAlwaysGliding);

void BM_EngineDefaultsSilentTail(benchmark::State& state)
{
  RunEngineSilentTail(state, [](ChannelStrip&) {});
}
BENCHMARK(BM_EngineDefaultsSilentTail);

void BM_EngineEveryStageSilentTail(benchmark::State& state)
{
  RunEngineSilentTail(state, EnableEverything);
}
BENCHMARK(BM_EngineEveryStageSilentTail);

void BM_EngineInputPadAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetInputPad(true); });
}
BENCHMARK(BM_EngineInputPadAlone);

void BM_EnginePhaseReverseAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetPhaseReverse(true); });
}
BENCHMARK(BM_EnginePhaseReverseAlone);

void BM_EngineDriveAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetDriveEnabled(true); });
}
BENCHMARK(BM_EngineDriveAlone);

void BM_EngineBassBoostAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetBassBoost(true); });
}
BENCHMARK(BM_EngineBassBoostAlone);

void BM_EngineTransientAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetTransientEnabled(true); });
}
BENCHMARK(BM_EngineTransientAlone);

void BM_EngineEqualiserAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetEqEnabled(true); });
}
BENCHMARK(BM_EngineEqualiserAlone);

void BM_EngineCompressorAlone(benchmark::State& state)
{
  RunEngine(state, [](ChannelStrip& strip) { strip.SetCompEnabled(true); });
}
BENCHMARK(BM_EngineCompressorAlone);

} // namespace
