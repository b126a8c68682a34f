#pragma once

#include "dsp/filters/Filters.h"

#include <cstring>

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

// MixWithDry with a mix per base-rate frame: the factor frames of base frame i at mixes[i].
void MixWithDryPerFrame(double* frames, const double* dryFrames, int nBaseFrames, int factor, const double* mixes);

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
// wet(double* frames, int n) processes n frames in place; mixer(double* wet, const double* dry,
// int nBaseFrames, int factor) mixes the dry copy into the wet frames, nBaseFrames x factor of
// them (factor 1 below 2).
template <class WetStage, class Mixer>
void ProcessOversampledSliceWithMixer(const OversamplingPath& path, double* frames, int nFrames, int factor,
                                      WetStage&& wet, Mixer&& mixer)
{
  if (factor < 2)
  {
    std::memcpy(path.dry, frames, sizeof(double) * 2 * nFrames);
    wet(frames, nFrames);
    mixer(frames, path.dry, nFrames, 1);
    return;
  }

  const int n = nFrames * factor;
  UpsampleByRepetition(frames, nFrames, factor, path.work);
  path.antiImaging.Process(path.work, n);
  std::memcpy(path.dry, path.work, sizeof(double) * 2 * n);
  wet(path.work, n);
  mixer(path.work, path.dry, nFrames, factor);
  path.antiAliasing.Process(path.work, n);
  DecimateByFirstFrame(path.work, nFrames, factor, frames);
}

// ProcessOversampledSliceWithMixer with one mix for the whole slice: mix() gives it, read at the
// moment it is applied.
template <class WetStage, class MixSource>
void ProcessOversampledSlice(const OversamplingPath& path, double* frames, int nFrames, int factor, WetStage&& wet,
                             MixSource&& mix)
{
  ProcessOversampledSliceWithMixer(path, frames, nFrames, factor, wet,
                                   [&mix](double* wetFrames, const double* dry, int nBaseFrames, int rate) {
                                     MixWithDry(wetFrames, dry, nBaseFrames * rate, mix());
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
