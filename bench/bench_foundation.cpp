// Cost of the designs that run once per frame while a setting glides, and of the oversampling
// base at the block sizes the engine hands it.

#include "dsp/AudioProcessor.h"
#include "dsp/FastShelf.h"
#include "dsp/filters/Filters.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A glide moves the setting a little on every frame; cycling through nearby values keeps the
// compiler from hoisting a design out of the loop.
double Glide(int64_t i, double base)
{
  return base * (1.0 + static_cast<double>(i & 255) * 1e-4);
}

void SetPerFrameCounter(benchmark::State& state, int64_t framesPerIteration)
{
  state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(framesPerIteration),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_ButterworthOrder3Design(benchmark::State& state)
{
  DspOld::ButterHighPass<3, 2> filter;
  int64_t i = 0;
  for (auto _ : state)
  {
    filter.Setup(Glide(i++, 100.0 / 44100.0));
    benchmark::DoNotOptimize(filter.GetSection(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ButterworthOrder3Design);

void BM_FastLowShelfDesign(benchmark::State& state)
{
  DspOld::BiquadLowShelf<2> filter;
  int64_t i = 0;
  for (auto _ : state)
  {
    DesignFastLowShelf(filter, Glide(i, 100.0 / 44100.0), Glide(i, 6.0), 0.93);
    ++i;
    benchmark::DoNotOptimize(filter.GetSection(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FastLowShelfDesign);

void BM_CookbookPeakDesign(benchmark::State& state)
{
  DspOld::BiquadPeak<2> filter;
  int64_t i = 0;
  for (auto _ : state)
  {
    filter.Setup(Glide(i, 1000.0 / 44100.0), Glide(i, 6.0), 0.93);
    ++i;
    benchmark::DoNotOptimize(filter.GetSection(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CookbookPeakDesign);

// Unity gain, so that a block processed over and over keeps its level and no filter state sinks
// into the denormal range.
class GainProcessor final : public AudioProcessor
{
public:
  void Process(double* frames, int nFrames) override
  {
    for (int i = 0; i < 2 * nFrames; ++i)
      frames[i] *= mGain;
  }
  void Prepare() override {}

  double mGain = 1.0;
};

// Arguments: oversampling factor, frames per call.
void BM_ProcessFrames(benchmark::State& state)
{
  const int factor = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  GainProcessor processor;
  processor.SetSampleRate(44100);
  processor.SetOversampling(factor);
  processor.SetMix(0.7);
  std::vector<double> buffer(2 * frames);
  for (int i = 0; i < 2 * frames; ++i)
    buffer[i] = (i / 2) % 64 < 32 ? 0.5 : -0.5;
  for (auto _ : state)
  {
    processor.ProcessFrames(buffer.data(), frames);
    benchmark::ClobberMemory();
  }
  SetPerFrameCounter(state, frames);
}
BENCHMARK(BM_ProcessFrames)->ArgNames({"factor", "frames"})->Args({1, 512})->Args({2, 512});

// The drive stage's case: one frame per call at factor 2.
void BM_ProcessFramesOneFrameCalls(benchmark::State& state)
{
  GainProcessor processor;
  processor.SetSampleRate(44100);
  processor.SetOversampling(2);
  processor.SetMix(0.7);
  double frame[2] = {0.5, -0.5};
  int64_t i = 0;
  for (auto _ : state)
  {
    const double value = (i++ & 32) ? 0.5 : -0.5;
    frame[0] = value;
    frame[1] = -value;
    processor.ProcessFrames(frame, 1);
    benchmark::DoNotOptimize(frame);
  }
  SetPerFrameCounter(state, 1);
}
BENCHMARK(BM_ProcessFramesOneFrameCalls);

} // namespace
