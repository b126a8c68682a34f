#include "dsp/AudioCompressor.h"

#include <algorithm>
#include <cstring>

namespace {

// Zero-order hold: each frame written factor times in a row, no gain correction.
void UpsampleByRepetition(const double* frames, int nFrames, int factor, double* out)
{
  for (int i = 0; i < nFrames; ++i)
  {
    const double left = frames[2 * i];
    const double right = frames[2 * i + 1];
    double* group = out + 2 * i * factor;
    for (int k = 0; k < factor; ++k)
    {
      group[2 * k] = left;
      group[2 * k + 1] = right;
    }
  }
}

void MixWithDry(double* frames, const double* dryFrames, int nFrames, double mix)
{
  const double dry = 1.0 - mix;
  const int samples = 2 * nFrames;
  for (int i = 0; i < samples; ++i)
    frames[i] = frames[i] * mix + dryFrames[i] * dry;
}

} // namespace

AudioCompressor::AudioCompressor()
{
  mSaturation.SetDrive(0.0);
}

double AudioCompressor::GetMinGain() const
{
  return mMinGain.load(std::memory_order_relaxed);
}

void AudioCompressor::SetSampleRate(int sampleRate)
{
  mSampleRate = sampleRate;
  mSaturation.SetSampleRate(sampleRate * mOversampling);
}

void AudioCompressor::SetAttack(double control)
{
  mAttackControl = control;
  ParameterChanged(kCompParamAttack);
}

void AudioCompressor::SetRelease(double control)
{
  mReleaseControl = control;
  ParameterChanged(kCompParamRelease);
}

void AudioCompressor::SetRatio(double control)
{
  mRatioControl = control;
  ParameterChanged(kCompParamRatio);
}

void AudioCompressor::SetThreshold(double control)
{
  mThresholdControl = control;
  ParameterChanged(kCompParamThreshold);
}

void AudioCompressor::SetMix(double mix)
{
  mMix.store(mix, std::memory_order_relaxed);
}

void AudioCompressor::SetHarmonicsEnabled(bool enabled)
{
  mSaturation.mHarmonicsEnabled = enabled;
}

void AudioCompressor::SetSaturationEnabled(bool enabled)
{
  mSaturationEnabled = enabled;
}

void AudioCompressor::SetSaturationAmount(double amount)
{
  mSaturation.SetGainDb(18.0 * amount);
}

void AudioCompressor::SetNoiseEnabled(bool enabled)
{
  mSaturation.mNoiseEnabled = enabled;
}

void AudioCompressor::SetOversampling(int factor)
{
  mOversampling = std::max(factor, 1);
  DesignLowPasses();
  RefreshSampleRate();
  mSaturation.SetSampleRate(mOversampling * mSampleRate);
  mSaturation.SetOversampling(1);
}

void AudioCompressor::SetSpareFlag(bool enabled)
{
  mSpareFlag = enabled;
}

void AudioCompressor::Reset()
{
  DesignLowPasses();
  mSaturation.ResetFilters();
}

double AudioCompressor::GetDetectorLevel() const
{
  return mDetectorLevelDb.load(std::memory_order_relaxed);
}

// The base rate's Nyquist frequency as a fraction of the oversampled rate (0.5 / factor).
void AudioCompressor::DesignLowPasses()
{
  // In 64 bits: between a new rate and the factor that follows it the product can exceed an int.
  const long long oversampledRate = static_cast<long long>(mSampleRate) * mOversampling;
  const double cutoff = (mSampleRate * 0.5) / static_cast<double>(oversampledRate);
  mAntiImagingFilter.Setup(cutoff);
  mSidechainFilter.Setup(cutoff);
  mAntiAliasingFilter.Setup(cutoff);
}

void AudioCompressor::ProcessFrames(double* frames, int nFrames, const double* sidechain)
{
  // A factor beyond the buffers' capacity cannot hold even one frame: leave the audio as it is.
  if (nFrames <= 0 || mOversampling > kProcessorBufferFrames)
  {
    ComputeGain(frames, sidechain, 0);
    return;
  }

  const int maxFrames = kProcessorBufferFrames / mOversampling;
  if (nFrames <= maxFrames)
  {
    ProcessSlice(frames, nFrames, sidechain);
    return;
  }

  // Every slice restarts the minimum at 1; the block reports the lowest of them.
  double minGain = 1.0;
  while (nFrames > 0)
  {
    const int slice = std::min(nFrames, maxFrames);
    ProcessSlice(frames, slice, sidechain);
    minGain = std::min(minGain, mMinGain.load(std::memory_order_relaxed));
    frames += 2 * slice;
    sidechain += 2 * slice;
    nFrames -= slice;
  }
  mMinGain.store(minGain, std::memory_order_relaxed);
}

void AudioCompressor::ProcessSlice(double* frames, int nFrames, const double* sidechain)
{
  const int factor = mOversampling;
  double* dryFrames = mDryBuffer.Get();

  if (factor < 2)
  {
    std::memcpy(dryFrames, frames, sizeof(double) * 2 * nFrames);
    const double* detectorInput = sidechain;
    if (mSaturationEnabled)
    {
      // The side-chain may share memory with the audio about to be saturated; the detector
      // must see the compressor's input.
      std::memcpy(mSidechainBuffer.Get(), sidechain, sizeof(double) * 2 * nFrames);
      detectorInput = mSidechainBuffer.Get();
      mSaturation.ProcessFrames(frames, nFrames);
    }
    ComputeGain(frames, detectorInput, nFrames);
    MixWithDry(frames, dryFrames, nFrames, mMix.load(std::memory_order_relaxed));
    return;
  }

  const int n = nFrames * factor;
  double* work = mWorkBuffer.Get();
  double* detectorInput = mSidechainBuffer.Get();

  UpsampleByRepetition(frames, nFrames, factor, work);
  mAntiImagingFilter.Process(work, n);
  std::memcpy(dryFrames, work, sizeof(double) * 2 * n);

  UpsampleByRepetition(sidechain, nFrames, factor, detectorInput);
  mSidechainFilter.Process(detectorInput, n);

  if (mSaturationEnabled)
    mSaturation.ProcessFrames(work, n);
  ComputeGain(work, detectorInput, n);
  MixWithDry(work, dryFrames, n, mMix.load(std::memory_order_relaxed));
  mAntiAliasingFilter.Process(work, n);

  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = work[2 * i * factor];
    frames[2 * i + 1] = work[2 * i * factor + 1];
  }
}
