// Cost per stereo frame of the built modules, called through their entries as a host calls them
// (512-frame blocks at 48 kHz): the engine plus everything the wrapper and the plug-in class add.
// Both formats, both sample sizes: the VST2 module through processReplacing (32-bit) and
// processDoubleReplacing (64-bit), the VST3 module through its factory and process (parameter
// changes handed in with the block, as VST3 hosts do). The cases match bench_engine's: the
// defaults, every stage on after a settings change has come to rest, and every stage on with the
// gliding settings moved before each block. Compare with bench_engine to see the wrapper's share
// (bench_engine also copies each block from its source, as the wrappers copy the host's samples).
// VQ_BENCH_MODULE and VQ_BENCH_VST3_MODULE may name other builds of the modules, to compare two
// builds in one run.

#include "bench/BassNotes.h"
#include "model/PluginTags.h"
#include "tools/vst2host/app/HostSession.h"
#include "tools/vst3host/HostParameterChanges.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Vst3Module.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 512;
constexpr int kSourceBlocks = 94;
constexpr int kStageSwitches[] = {kInputPad, kPhaseReverse, kDriveEnable, kBassBoost, kTransient, kEQEnable, kCompEnable};
constexpr int kGlidingParams[] = {kDriveLevel, kDriveDryWet, kHiPassFreq, kLowPassFreq, kEQLowFreq, kEQLowGain,
                                  kEQMidFreq,  kEQMidGain,   kEQMidQ,     kEQHighFreq,  kEQHighGain};

enum class ECase
{
  kDefaults,
  kEveryStage,
  kEveryStageAlwaysGliding,
};

bool EveryStage(ECase c) { return c != ECase::kDefaults; }
bool Gliding(ECase c) { return c == ECase::kEveryStageAlwaysGliding; }
float GlideValue(bool variant) { return variant ? 0.4f : 0.6f; }

std::string ModulePath(const char* variable, const char* builtModule)
{
  const char* other = std::getenv(variable);
  return other && *other ? other : builtModule;
}

// The same plucked bass notes with a little noise as bench_engine's, in the host's sample size,
// and the host's output buffers for one block.
template <typename Sample>
class HostBuffers
{
public:
  HostBuffers()
  {
    const int frames = kBlockFrames * kSourceBlocks;
    mLeft.resize(frames);
    mRight.resize(frames);
    BassNotes notes(kRate);
    for (int i = 0; i < frames; ++i)
    {
      double left = 0.0;
      double right = 0.0;
      notes.Next(left, right);
      mLeft[i] = static_cast<Sample>(left);
      mRight[i] = static_cast<Sample>(right);
    }
    mOutLeft.resize(kBlockFrames);
    mOutRight.resize(kBlockFrames);
  }

  // The next block of the programme; the output buffers.
  void Next(Sample* (&inputs)[2], Sample* (&outputs)[2])
  {
    const std::size_t offset = static_cast<std::size_t>(mIndex) * kBlockFrames;
    inputs[0] = mLeft.data() + offset;
    inputs[1] = mRight.data() + offset;
    outputs[0] = mOutLeft.data();
    outputs[1] = mOutRight.data();
    mIndex = (mIndex + 1) % kSourceBlocks;
  }

  void KeepOutputs()
  {
    benchmark::DoNotOptimize(mOutLeft.data());
    benchmark::DoNotOptimize(mOutRight.data());
  }

private:
  std::vector<Sample> mLeft;
  std::vector<Sample> mRight;
  std::vector<Sample> mOutLeft;
  std::vector<Sample> mOutRight;
  int mIndex = 0;
};

// The VST2 module: settings through setParameter between blocks.
template <typename Sample>
class Vst2Runner
{
public:
  explicit Vst2Runner(bool everyStage)
  {
    std::string error;
    if (!mSession.Open(ModulePath("VQ_BENCH_MODULE", VQ_PLUGIN_MODULE), error) || !(mEffect = mSession.NewInstance(error)))
    {
      mError = error;
      return;
    }
    ProcessSetup setup;
    setup.sampleRate = kRate;
    setup.maxBlockFrames = kBlockFrames;
    setup.doublePrecision = std::is_same_v<Sample, double>;
    if (!mEffect->Prepare(setup, error))
    {
      mError = error;
      return;
    }
    if (everyStage)
      for (int param : kStageSwitches)
        mEffect->SetParameter(param, 1.0f);
    mEffect->Resume();
  }

  const std::string& Error() const { return mError; }

  void MoveSettings()
  {
    mVariant = !mVariant;
    for (int param : kGlidingParams)
      mEffect->SetParameter(param, GlideValue(mVariant));
  }

  void ProcessNextBlock()
  {
    Sample* inputs[2];
    Sample* outputs[2];
    mBuffers.Next(inputs, outputs);
    mEffect->Process(inputs, outputs, kBlockFrames);
    mBuffers.KeepOutputs();
  }

private:
  HostSession mSession;
  std::unique_ptr<EffectInstance> mEffect;
  std::string mError;
  HostBuffers<Sample> mBuffers;
  bool mVariant = false;
};

// The VST3 module: settings as parameter changes at the start of the next block. The changes are
// made before timing, so the host's side allocates nothing while it runs.
template <typename Sample>
class Vst3Runner
{
public:
  explicit Vst3Runner(bool everyStage)
  {
    std::string error;
    mModule = Vst3Module::Load(ModulePath("VQ_BENCH_VST3_MODULE", VQ_VST3_MODULE), error);
    if (!mModule || !(mPlugin = PluginInstance::Create(mModule->Factory(), error)))
    {
      mError = error;
      return;
    }
    Vst3ProcessSetup setup;
    setup.sampleRate = kRate;
    setup.maxBlockFrames = kBlockFrames;
    setup.doublePrecision = std::is_same_v<Sample, double>;
    if (!mPlugin->Prepare(setup, error))
    {
      mError = error;
      return;
    }
    if (everyStage)
    {
      for (int param : kStageSwitches)
        mEnable.Add(static_cast<Steinberg::Vst::ParamID>(param), 0, 1.0);
      mPending = &mEnable;
    }
    for (int variant = 0; variant < 2; ++variant)
      for (int param : kGlidingParams)
        mMoves[variant].Add(static_cast<Steinberg::Vst::ParamID>(param), 0, GlideValue(variant != 0));
  }

  ~Vst3Runner()
  {
    // The plug-in goes before the module that holds its code.
    mPlugin.reset();
  }

  const std::string& Error() const { return mError; }

  void MoveSettings()
  {
    mVariant = !mVariant;
    mPending = &mMoves[mVariant ? 1 : 0];
  }

  void ProcessNextBlock()
  {
    Sample* inputs[2];
    Sample* outputs[2];
    mBuffers.Next(inputs, outputs);
    mPlugin->Process(inputs, outputs, kBlockFrames, mPending);
    mPending = nullptr;
    mBuffers.KeepOutputs();
  }

private:
  std::unique_ptr<Vst3Module> mModule;
  std::unique_ptr<PluginInstance> mPlugin;
  std::string mError;
  HostBuffers<Sample> mBuffers;
  HostParameterChanges mEnable;
  HostParameterChanges mMoves[2];
  Steinberg::Vst::IParameterChanges* mPending = nullptr;
  bool mVariant = false;
};

void SetFrameCounters(benchmark::State& state)
{
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

// A second of programme first; then, as in bench_engine, the gliding settings move once, so that
// the non-gliding cases are timed after their glide has come to rest.
template <typename Runner>
void Run(benchmark::State& state, ECase which)
{
  Runner runner(EveryStage(which));
  if (!runner.Error().empty())
  {
    state.SkipWithError(runner.Error().c_str());
    return;
  }
  for (int i = 0; i < kSourceBlocks; ++i)
    runner.ProcessNextBlock();
  runner.MoveSettings();
  for (auto _ : state)
  {
    if (Gliding(which))
      runner.MoveSettings();
    runner.ProcessNextBlock();
  }
  SetFrameCounters(state);
}

void BM_ModuleVst2Double(benchmark::State& state, ECase which) { Run<Vst2Runner<double>>(state, which); }
void BM_ModuleVst2Float(benchmark::State& state, ECase which) { Run<Vst2Runner<float>>(state, which); }
void BM_ModuleVst3Double(benchmark::State& state, ECase which) { Run<Vst3Runner<double>>(state, which); }
void BM_ModuleVst3Float(benchmark::State& state, ECase which) { Run<Vst3Runner<float>>(state, which); }

#define VQ_MODULE_CASES(function)                                                                                      \
  BENCHMARK_CAPTURE(function, Defaults, ECase::kDefaults);                                                             \
  BENCHMARK_CAPTURE(function, EveryStage, ECase::kEveryStage);                                                         \
  BENCHMARK_CAPTURE(function, EveryStageAlwaysGliding, ECase::kEveryStageAlwaysGliding)

VQ_MODULE_CASES(BM_ModuleVst2Double);
VQ_MODULE_CASES(BM_ModuleVst2Float);
VQ_MODULE_CASES(BM_ModuleVst3Double);
VQ_MODULE_CASES(BM_ModuleVst3Float);

} // namespace
