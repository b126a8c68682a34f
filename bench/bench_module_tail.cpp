// Cost per stereo frame of the built module, driven through its VST2 entry point as a host drives
// it (64-bit processing, 512-frame blocks at 48 kHz): on loud programme, and on the silent tail
// that follows it. A tail is a host's ordinary state between songs or after a region ends; after
// tens of seconds of it the filters' decaying states have reached the range of subnormal numbers,
// which many processors compute far more slowly. Both cases run with the plug-in's defaults and
// with every stage on.

#include "model/PluginTags.h"
#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/ModuleLibrary.h"
#include "tools/vst2host/VstHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <numbers>

namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 512;
constexpr int kLoudBlocks = kRate / kBlockFrames;      // about one second
constexpr int kTailBlocks = 40 * kRate / kBlockFrames; // about forty seconds

// Loaded once for the whole run, as a host keeps a module for its session.
ModuleLibrary& Module()
{
  static std::unique_ptr<ModuleLibrary> module = [] {
    std::string error;
    auto loaded = ModuleLibrary::Load(VQ_PLUGIN_MODULE, error);
    if (!loaded)
    {
      std::fprintf(stderr, "bench_module: %s\n", error.c_str());
      std::exit(1);
    }
    return loaded;
  }();
  return *module;
}

class ModuleRunner
{
public:
  ModuleRunner(bool everyStage, bool silentTail) : mLeft(kBlockFrames), mRight(kBlockFrames)
  {
    std::string error;
    mInstance = EffectInstance::Create(Module().FindEntry(), mHost, error);
    ProcessSetup setup;
    setup.sampleRate = kRate;
    setup.maxBlockFrames = kBlockFrames;
    setup.doublePrecision = true;
    if (!mInstance || !mInstance->Prepare(setup, error))
    {
      std::fprintf(stderr, "bench_module: %s\n", error.c_str());
      std::exit(1);
    }
    if (everyStage)
      for (int param : {kInputPad, kPhaseReverse, kDriveEnable, kBassBoost, kTransient, kEQEnable, kCompEnable})
        mInstance->SetParameter(param, 1.0f);
    mInstance->Resume();
    for (int i = 0; i < kLoudBlocks; ++i)
      ProcessBlock(true);
    mLoud = !silentTail;
    if (silentTail)
      for (int i = 0; i < kTailBlocks; ++i)
        ProcessBlock(false);
  }

  void ProcessNextBlock() { ProcessBlock(mLoud); }

private:
  // Loud: plucked bass notes near full scale with a little noise; otherwise digital silence.
  void ProcessBlock(bool loud)
  {
    for (int i = 0; i < kBlockFrames; ++i)
    {
      double left = 0.0;
      double right = 0.0;
      if (loud)
      {
        mNoise = mNoise * 1664525u + 1013904223u;
        const double noise = static_cast<double>(mNoise >> 8) / 8388608.0 - 1.0;
        const double t = static_cast<double>(mFrame % (kRate / 6)) / kRate;
        const double tone = 0.9 * std::exp(-6.0 * t) * std::sin(2.0 * std::numbers::pi * 55.0 * t);
        left = tone + 0.01 * noise;
        right = 0.9 * tone - 0.01 * noise;
        ++mFrame;
      }
      mLeft[i] = left;
      mRight[i] = right;
    }
    double* inputs[2] = {mLeft.data(), mRight.data()};
    double* outputs[2] = {mLeft.data(), mRight.data()};
    mInstance->Process(inputs, outputs, kBlockFrames);
    benchmark::DoNotOptimize(mLeft.data());
    benchmark::DoNotOptimize(mRight.data());
  }

  VstHost mHost;
  std::unique_ptr<EffectInstance> mInstance;
  std::vector<double> mLeft;
  std::vector<double> mRight;
  unsigned mNoise = 1u;
  long long mFrame = 0;
  bool mLoud = true;
};

void Run(benchmark::State& state, bool everyStage, bool silentTail)
{
  ModuleRunner runner(everyStage, silentTail);
  for (auto _ : state)
    runner.ProcessNextBlock();
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

void BM_ModuleTailDefaultsLoud(benchmark::State& state) { Run(state, false, false); }
void BM_ModuleTailDefaultsSilentTail(benchmark::State& state) { Run(state, false, true); }
void BM_ModuleTailEveryStageLoud(benchmark::State& state) { Run(state, true, false); }
void BM_ModuleTailEveryStageSilentTail(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_ModuleTailDefaultsLoud);
BENCHMARK(BM_ModuleTailDefaultsSilentTail);
BENCHMARK(BM_ModuleTailEveryStageLoud);
BENCHMARK(BM_ModuleTailEveryStageSilentTail);

} // namespace
