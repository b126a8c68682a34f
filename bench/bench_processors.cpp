// Cost of the transient shaper and the compressor per base-rate stereo frame, on 512-frame
// blocks at 48 kHz, each set up as the channel-strip engine's reset leaves it. Every iteration
// restores the block from a source signal first (one 8 KB copy, included in the figures) so the
// processors never work on their own, ever quieter, output.

#include "bench/BassNotes.h"
#include "dsp/TransientControl.h"
#include "dsp/VCA160.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 512;
constexpr int kSourceBlocks = 94; // about one second of programme

// About a second of bass notes, interleaved.
std::vector<double> BassProgramme()
{
  std::vector<double> frames(2 * kBlockFrames * kSourceBlocks);
  BassNotes notes(kRate);
  for (int i = 0; i < kBlockFrames * kSourceBlocks; ++i)
    notes.Next(frames[2 * i], frames[2 * i + 1]);
  return frames;
}

void SetFrameCounters(benchmark::State& state)
{
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  // Seconds per base-rate stereo frame (printed in ns) and seconds of audio per second of CPU.
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

void BM_TransientShaper512Factor1(benchmark::State& state)
{
  auto shaper = std::make_unique<TransientControl>();
  shaper->SetSampleRate(kRate);
  shaper->SetOversampling(1);
  for (EnvelopeFollower* f : {&shaper->mFastLeft, &shaper->mSlowLeft, &shaper->mFastRight, &shaper->mSlowRight})
    f->mReleaseCoefficient = std::pow(0.01, 1.0 / (f->mSampleRate * 10.0 * 0.001));
  for (EnvelopeFollower* f : {&shaper->mSlowLeft, &shaper->mSlowRight})
    f->mAttackCoefficient = std::pow(0.01, 1.0 / (f->mSampleRate * 100.0 * 0.001));
  shaper->mDetectorFreq = 52.0;
  shaper->DesignDetectorFilters();
  shaper->mAmount = 0.2;
  shaper->mMaxGain = std::exp(1.3815510557964);
  shaper->mMinGainLimit = std::exp(-1.3815510557964);

  const std::vector<double> source = BassProgramme();
  std::vector<double> block(2 * kBlockFrames);
  int index = 0;
  for (auto _ : state)
  {
    std::memcpy(block.data(), source.data() + 2 * kBlockFrames * index, sizeof(double) * block.size());
    shaper->ProcessFrames(block.data(), kBlockFrames);
    benchmark::DoNotOptimize(block.data());
    index = (index + 1) % kSourceBlocks;
  }
  SetFrameCounters(state);
}
BENCHMARK(BM_TransientShaper512Factor1);

void BM_Compressor512Factor2(benchmark::State& state)
{
  auto compressor = std::make_unique<VCA160>();
  compressor->mSaturation.SetModel(kModelTanh);
  compressor->SetSampleRate(kRate);
  compressor->SetOversampling(2);
  compressor->mDetector.mEnvelope = 0.0;
  compressor->SetRatio(0.5);
  compressor->SetThreshold(0.5);

  const std::vector<double> source = BassProgramme();
  std::vector<double> block(2 * kBlockFrames);
  int index = 0;
  for (auto _ : state)
  {
    std::memcpy(block.data(), source.data() + 2 * kBlockFrames * index, sizeof(double) * block.size());
    compressor->ProcessFrames(block.data(), kBlockFrames, block.data());
    benchmark::DoNotOptimize(block.data());
    index = (index + 1) % kSourceBlocks;
  }
  SetFrameCounters(state);
}
BENCHMARK(BM_Compressor512Factor2);

} // namespace
