#include "dsp/AnalogModels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int kSampleRate = 48000;

// The drive stage as the engine runs it after a reset at 48 kHz: tube model, factor 2, one
// base-rate frame per ProcessFrames call. One iteration is one stereo frame.
void BM_DriveTubeOneFramePerCall(benchmark::State& state)
{
  auto drive = std::make_unique<AnalogModels>();
  drive->SetSampleRate(kSampleRate);
  drive->SetModel(kModelTube);
  drive->SetDrive(0.0);
  drive->mNoiseEnabled = false;
  drive->mHarmonicsEnabled = false;
  drive->SetGainDb(0.0);
  drive->SetOversampling(2);
  drive->SetMix(0.5);

  constexpr int kPeriod = 480;
  double input[kPeriod];
  for (int i = 0; i < kPeriod; ++i)
    input[i] = 0.8 * std::sin(2.0 * std::numbers::pi * 100.0 * i / kSampleRate);

  int n = 0;
  for (auto _ : state)
  {
    double frame[2] = {input[n], -input[n]};
    drive->ProcessFrames(frame, 1);
    benchmark::DoNotOptimize(frame);
    n = n + 1 == kPeriod ? 0 : n + 1;
  }
  state.SetItemsProcessed(state.iterations());
  // Seconds of audio per second of processing.
  state.counters["realtime_x"] =
    benchmark::Counter(static_cast<double>(state.iterations()) / kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DriveTubeOneFramePerCall);

// The saturation chain alone on the two oversampled frames one base-rate frame becomes, without
// the base's anti-imaging and anti-aliasing filters.
void BM_DriveTubeProcessOnly(benchmark::State& state)
{
  auto drive = std::make_unique<AnalogModels>();
  drive->SetSampleRate(kSampleRate);
  drive->SetModel(kModelTube);
  drive->SetDrive(0.0);
  drive->mNoiseEnabled = false;
  drive->SetGainDb(0.0);
  drive->SetOversampling(2);

  double phase = 0.0;
  for (auto _ : state)
  {
    const double x = 0.8 * std::sin(phase);
    double frames[4] = {x, -x, x, -x};
    drive->Process(frames, 2);
    benchmark::DoNotOptimize(frames);
    phase = phase > 6.0 ? 0.0 : phase + 0.01;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriveTubeProcessOnly);

} // namespace
