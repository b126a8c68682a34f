#pragma once

#include "dsp/filters/Filters.h"

#include <cstring>
#include <type_traits>

// Work buffers of the oversampling processors: 0x80000 bytes, 32,768 interleaved stereo frames.
constexpr int kProcessorBufferBytes = 0x80000;
constexpr int kProcessorBufferFrames = kProcessorBufferBytes / (2 * static_cast<int>(sizeof(double)));

// The low-pass that removes the images after upsampling and the aliases before decimation.
using OversamplingLowPass = DspOld::ButterLowPass<9, 2>;

// The oversampled rate, formed in 64 bits so that it is exact for every int rate and factor.
constexpr long long OversampledRate(int sampleRate, int factor)
{
  return static_cast<long long>(sampleRate) * factor;
}

// The oversampled rate for the records that keep a rate as int, saturated at the int range.
int OversampledRateAsInt(int sampleRate, int factor);

// The base rate's Nyquist frequency as a fraction of the oversampled rate: 0.5 / factor.
double OversamplingCutoff(int sampleRate, int factor);

// Base-rate frames one pass through the work buffers holds at a factor (0 when not even one fits).
constexpr int OversamplingSliceFrames(int factor)
{
  return kProcessorBufferFrames / (factor < 1 ? 1 : factor);
}

// Zero-order hold: each frame written factor times in a row into out, no gain correction.
void UpsampleByRepetition(const double* frames, int nFrames, int factor, double* out);

// frames = frames x mix + dry x (1 - mix), sample by sample.
void MixWithDry(double* frames, const double* dryFrames, int nFrames, double mix);

// Keeps the first frame of each group of factor: frames[k] = work[k x factor].
void DecimateByFirstFrame(const double* work, int nFrames, int factor, double* frames);

// What one processor lends the pipeline: its two work buffers (kProcessorBufferFrames frames
// each) and its two low-passes, whose histories carry over from call to call.
struct OversamplingPath
{
  double* work;
  double* dry;
  OversamplingLowPass& antiImaging;
  OversamplingLowPass& antiAliasing;
};

// One pass of the oversampling scheme over nFrames base-rate frames in place, with
// nFrames x factor <= kProcessorBufferFrames. At a factor of 2 or more: upsample by repetition,
// anti-image, keep the dry copy, run the wet stage at the raised rate, mix, anti-alias, decimate.
// Below 2 the frames are kept dry, run through the wet stage and mixed, unfiltered.
//
// wet(double* frames, int n) processes n frames in place. mixes() is called once the wet stage
// has run and gives mixAt, where mixAt(i) is the dry/wet mix of base frame i:
//   frame = frame x mix + dry x (1 - mix), for each of its factor oversampled frames.
//
// The passes are joined where one only reads what the one before wrote in the same order: the
// anti-image filter reads the base frames factor times each (the upsampling) and writes the work
// and the dry copy at once; the anti-alias filter reads the mix of the two and keeps only the first
// frame of each group (the decimation). Every sample meets the operations of separate passes.
template <class WetStage, class MixSource>
void ProcessOversampledSliceMixedPerFrame(const OversamplingPath& path, double* frames, int nFrames, int factor,
                                          WetStage&& wet, MixSource&& mixes)
{
  typedef OversamplingLowPass::Lanes Lanes;
  double* const dry = path.dry;
  if (factor < 2)
  {
    std::memcpy(dry, frames, sizeof(double) * 2 * nFrames);
    wet(frames, nFrames);
    auto mixAt = mixes();
    for (int i = 0; i < nFrames; ++i)
    {
      const double mix = mixAt(i);
      const double dryMix = 1.0 - mix;
      frames[2 * i] = frames[2 * i] * mix + dry[2 * i] * dryMix;
      frames[2 * i + 1] = frames[2 * i + 1] * mix + dry[2 * i + 1] * dryMix;
    }
    return;
  }

  double* const work = path.work;
  const int n = nFrames * factor;
  // The group of an oversampled frame, by shifts at the usual factor of 2. There groupSize is a
  // constant the lambdas need not capture, so they capture by default rather than by name.
  auto run = [&](auto factorConstant) {
    const int groupSize = factorConstant.value ? factorConstant.value : factor;
    path.antiImaging.ProcessStereoFrames(
      n,
      [=](int f) {
        const double* frame = frames + 2 * (f / groupSize);
        return Lanes{frame[0], frame[1]};
      },
      [work, dry](int f, Lanes y) {
        work[2 * f] = y[0];
        work[2 * f + 1] = y[1];
        dry[2 * f] = y[0];
        dry[2 * f + 1] = y[1];
      });
    wet(work, n);
    auto mixAt = mixes();
    path.antiAliasing.ProcessStereoFrames(
      n,
      [=, &mixAt](int f) {
        const double mix = mixAt(f / groupSize);
        const double dryMix = 1.0 - mix;
        return Lanes{work[2 * f] * mix + dry[2 * f] * dryMix, work[2 * f + 1] * mix + dry[2 * f + 1] * dryMix};
      },
      [=](int f, Lanes y) {
        if (f % groupSize == 0)
        {
          double* frame = frames + 2 * (f / groupSize);
          frame[0] = y[0];
          frame[1] = y[1];
        }
      });
  };
  if (factor == 2)
    run(std::integral_constant<int, 2>{});
  else
    run(std::integral_constant<int, 0>{});
}

// ProcessOversampledSliceMixedPerFrame with one mix for the whole slice: mix() gives it, read
// once the wet stage has run.
template <class WetStage, class MixSource>
void ProcessOversampledSlice(const OversamplingPath& path, double* frames, int nFrames, int factor, WetStage&& wet,
                             MixSource&& mix)
{
  ProcessOversampledSliceMixedPerFrame(path, frames, nFrames, factor, wet, [&mix] {
    const double value = mix();
    return [value](int) { return value; };
  });
}

// Calls slice(offset, n) for consecutive pieces of nFrames base-rate frames, each short enough to
// pass the work buffers once at the factor. Returns false, calling nothing, when not even one
// frame fits.
template <class SliceFunction>
bool ForEachOversamplingSlice(int nFrames, int factor, SliceFunction&& slice)
{
  const int maxFrames = OversamplingSliceFrames(factor);
  if (maxFrames < 1)
    return false;
  int offset = 0;
  while (offset < nFrames)
  {
    const int n = nFrames - offset < maxFrames ? nFrames - offset : maxFrames;
    slice(offset, n);
    offset += n;
  }
  return true;
}
