// Cost per stereo frame of the built VST2 module, called through its entry and dispatcher as a
// host calls it (64-bit processing, 512-frame blocks at 48 kHz): the engine plus everything the
// wrapper and the plug-in class add. The cases match bench_engine's: the defaults, every stage on
// after a settings change has come to rest, and every stage on with the gliding settings moved
// before each block. Compare with bench_engine to see the wrapper's share. VQ_BENCH_MODULE may
// name another build of the module.

#include "model/PluginTags.h"
#include "tools/vst2host/app/HostSession.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <numbers>

namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 512;
constexpr int kSourceBlocks = 94;

// The same plucked bass notes with a little noise as bench_engine's.
void BassProgramme(std::vector<double>& left, std::vector<double>& right)
{
  const int frames = kBlockFrames * kSourceBlocks;
  left.resize(frames);
  right.resize(frames);
  unsigned state = 1u;
  const int note = kRate / 6;
  for (int i = 0; i < frames; ++i)
  {
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    const double t = static_cast<double>(i % note) / kRate;
    const double tone = 0.8 * std::exp(-6.0 * t) * std::sin(2.0 * std::numbers::pi * 55.0 * t);
    left[i] = tone + 0.01 * noise;
    right[i] = 0.9 * tone - 0.01 * noise;
  }
}

class ModuleRunner
{
public:
  explicit ModuleRunner(bool everyStage)
  {
    std::string error;
    // VQ_BENCH_MODULE names another build of the module, to compare two builds in one run.
    const char* other = std::getenv("VQ_BENCH_MODULE");
    if (!mSession.Open(other && *other ? other : VQ_PLUGIN_MODULE, error) || !(mEffect = mSession.NewInstance(error)))
    {
      mError = error;
      return;
    }
    ProcessSetup setup;
    setup.sampleRate = kRate;
    setup.maxBlockFrames = kBlockFrames;
    setup.doublePrecision = true;
    if (!mEffect->Prepare(setup, error))
    {
      mError = error;
      return;
    }
    if (everyStage)
      for (int param : {kInputPad, kPhaseReverse, kDriveEnable, kBassBoost, kTransient, kEQEnable, kCompEnable})
        mEffect->SetParameter(param, 1.0f);
    mEffect->Resume();
    BassProgramme(mLeft, mRight);
    mOutLeft.resize(kBlockFrames);
    mOutRight.resize(kBlockFrames);
    for (int i = 0; i < kSourceBlocks; ++i)
      ProcessNextBlock();
    MoveSettings();
  }

  const std::string& Error() const { return mError; }

  // The gliding settings, moved between two sets of values.
  void MoveSettings()
  {
    mVariant = !mVariant;
    const float v = mVariant ? 0.4f : 0.6f;
    for (int param : {kDriveLevel, kDriveDryWet, kHiPassFreq, kLowPassFreq, kEQLowFreq, kEQLowGain, kEQMidFreq,
                      kEQMidGain, kEQMidQ, kEQHighFreq, kEQHighGain})
      mEffect->SetParameter(param, v);
  }

  void ProcessNextBlock()
  {
    const std::size_t offset = static_cast<std::size_t>(mIndex) * kBlockFrames;
    double* inputs[2] = {mLeft.data() + offset, mRight.data() + offset};
    double* outputs[2] = {mOutLeft.data(), mOutRight.data()};
    mEffect->Process(inputs, outputs, kBlockFrames);
    benchmark::DoNotOptimize(mOutLeft.data());
    benchmark::DoNotOptimize(mOutRight.data());
    mIndex = (mIndex + 1) % kSourceBlocks;
  }

private:
  HostSession mSession;
  std::unique_ptr<EffectInstance> mEffect;
  std::string mError;
  std::vector<double> mLeft;
  std::vector<double> mRight;
  std::vector<double> mOutLeft;
  std::vector<double> mOutRight;
  int mIndex = 0;
  bool mVariant = false;
};

void SetFrameCounters(benchmark::State& state)
{
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

void Run(benchmark::State& state, bool everyStage, bool gliding)
{
  ModuleRunner runner(everyStage);
  if (!runner.Error().empty())
  {
    state.SkipWithError(runner.Error().c_str());
    return;
  }
  for (auto _ : state)
  {
    if (gliding)
      runner.MoveSettings();
    runner.ProcessNextBlock();
  }
  SetFrameCounters(state);
}

void BM_ModuleDefaults(benchmark::State& state) { Run(state, false, false); }
BENCHMARK(BM_ModuleDefaults);

void BM_ModuleEveryStage(benchmark::State& state) { Run(state, true, false); }
BENCHMARK(BM_ModuleEveryStage);

void BM_ModuleEveryStageAlwaysGliding(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_ModuleEveryStageAlwaysGliding);

} // namespace
