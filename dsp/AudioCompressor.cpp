#include "dsp/AudioCompressor.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether two low-passes hold the same design and the same history, bit for bit: fed the same
// samples, they then give the same output.
bool HoldTheSameBits(const OversamplingLowPass& a, const OversamplingLowPass& b)
{
  for (int section = 0; section < OversamplingLowPass::kNumSections; ++section)
  {
    if (std::memcmp(&a.GetSection(section), &b.GetSection(section), sizeof(DspOld::BiquadCoefficients)) != 0)
      return false;
    for (int channel = 0; channel < OversamplingLowPass::kNumChannels; ++channel)
      if (std::memcmp(&a.GetState(channel, section), &b.GetState(channel, section), sizeof(DspOld::BiquadState)) != 0)
        return false;
  }
  return true;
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
  mSaturation.SetSampleRate(OversampledRateAsInt(sampleRate, mOversampling));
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
  mSaturation.SetSampleRate(OversampledRateAsInt(mSampleRate, mOversampling));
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

void AudioCompressor::DesignLowPasses()
{
  const double cutoff = OversamplingCutoff(mSampleRate, mOversampling);
  mAntiImagingFilter.Setup(cutoff);
  mSidechainFilter.Setup(cutoff);
  mAntiAliasingFilter.Setup(cutoff);
}

void AudioCompressor::ProcessFrames(double* frames, int nFrames, const double* sidechain)
{
  // Every slice restarts the minimum at 1; the block reports the lowest of them.
  double minGain = 1.0;
  const bool fits = nFrames > 0 && ForEachOversamplingSlice(nFrames, mOversampling, [&](int offset, int n) {
                      ProcessSlice(frames + 2 * offset, n, sidechain + 2 * offset);
                      minGain = std::min(minGain, mMinGain.load(std::memory_order_relaxed));
                    });
  if (!fits)
  {
    // An empty block, or a factor beyond the buffers' capacity: the audio stays as it is and the
    // minimum restarts at 1.
    ComputeGain(frames, sidechain, 0);
    return;
  }
  mMinGain.store(minGain, std::memory_order_relaxed);
}

// The wet stage at the oversampled rate: the side-chain brought to that rate (upsampled and
// filtered like the audio), the optional saturation, then the gain computer.
void AudioCompressor::ProcessSlice(double* frames, int nFrames, const double* sidechain)
{
  const int factor = mOversampling;
  // A side-chain that is the audio itself, through a side-chain low-pass with the anti-imaging
  // filter's design and history, would only repeat the anti-imaging filter's arithmetic on the
  // same samples: its result is the dry copy. The side-chain filter then takes over the
  // anti-imaging filter's history, which it would have reached itself, and stays in step.
  const bool sidechainIsAudio =
    factor >= 2 && sidechain == frames && HoldTheSameBits(mSidechainFilter, mAntiImagingFilter);
  if (sidechainIsAudio && !mSaturationEnabled)
  {
    ProcessSharedSidechainSlice(frames, nFrames);
    mSidechainFilter = mAntiImagingFilter;
    return;
  }
  const OversamplingPath path{mWorkBuffer.Get(), mDryBuffer.Get(), mAntiImagingFilter, mAntiAliasingFilter};
  ProcessOversampledSlice(
    path, frames, nFrames, factor,
    [&](double* wet, int n) {
      const double* detectorInput = sidechain;
      if (sidechainIsAudio)
      {
        detectorInput = mDryBuffer.Get();
        mSidechainFilter = mAntiImagingFilter;
      }
      else if (factor >= 2)
      {
        detectorInput = mSidechainBuffer.Get();
        UpsampleByRepetition(sidechain, nFrames, factor, mSidechainBuffer.Get());
        mSidechainFilter.Process(mSidechainBuffer.Get(), n);
      }
      else if (mSaturationEnabled)
      {
        // The side-chain may share memory with the audio about to be saturated; the detector
        // must see the compressor's input.
        detectorInput = mSidechainBuffer.Get();
        std::memcpy(mSidechainBuffer.Get(), sidechain, sizeof(double) * 2 * n);
      }
      if (mSaturationEnabled)
        mSaturation.ProcessFrames(wet, n);
      ComputeGain(wet, detectorInput, n);
    },
    [this] { return mMix.load(std::memory_order_relaxed); });
}

void AudioCompressor::TouchBuffers(int maxFrames)
{
  const int factor = mOversampling;
  const int frames = std::clamp(maxFrames, 0, OversamplingSliceFrames(factor));
  if (factor < 2)
  {
    const std::size_t bytes = sizeof(double) * 2 * static_cast<std::size_t>(frames);
    mDryBuffer.Touch(bytes);
    if (mSaturationEnabled)
    {
      mSidechainBuffer.Touch(bytes);
      mSaturation.TouchBuffers(frames);
    }
    return;
  }
  const int n = frames * factor;
  const std::size_t bytes = sizeof(double) * 2 * static_cast<std::size_t>(n);
  mWorkBuffer.Touch(bytes);
  mSidechainBuffer.Touch(bytes);
  mDryBuffer.Touch(bytes);
  if (mSaturationEnabled)
    mSaturation.TouchBuffers(n);
}
