/*
 * Runs the base processor's oversampled chain. The setup methods store the rate, factor and mix.
 * ProcessFrames and ProcessFramesWithMixes cut a block into slices the work buffers can hold, and
 * hand each slice to the oversampling pipeline with the derived Process as the wet stage.
 * SetSampleRate only stores the rate, so SetOversampling or ResetFilters must follow it to
 * redesign the low-passes.
 */
#include "dsp/AudioProcessor.h"

#include <algorithm>

AudioProcessor::AudioProcessor() = default;

void AudioProcessor::SetOversampling(int factor)
{
  mOversampling = std::max(factor, 1);
  DesignLowPasses();
  // Prepare runs after the redesign, so the derived class recomputes its state at the new
  // oversampled rate.
  Prepare();
}

void AudioProcessor::SetMix(double mix)
{
  mMix = mix;
}

void AudioProcessor::ResetFilters()
{
  DesignLowPasses();
}

void AudioProcessor::SetSampleRate(int sampleRate)
{
  mSampleRate = sampleRate;
}

// At factor 1 the design is made as well but never used.
void AudioProcessor::DesignLowPasses()
{
  const double cutoff = OversamplingCutoff(mSampleRate, mOversampling);
  mAntiImagingFilter.Setup(cutoff);
  mAntiAliasingFilter.Setup(cutoff);
}

void AudioProcessor::ProcessFrames(double* frames, int nFrames)
{
  // A factor above the buffers' capacity leaves no room for a single frame: the frames pass
  // unchanged.
  const OversamplingPath path{mWorkBuffer.Get(), mDryBuffer.Get(), mAntiImagingFilter, mAntiAliasingFilter};
  const int factor = mOversampling;
  ForEachOversamplingSlice(nFrames, factor, [&](int offset, int n) {
    ProcessOversampledSlice(
      path, frames + 2 * offset, n, factor, [this](double* wet, int nWet) { Process(wet, nWet); },
      [this] { return mMix; });
  });
}

void AudioProcessor::ProcessFramesWithMixes(double* frames, int nFrames, const double* mixes)
{
  const OversamplingPath path{mWorkBuffer.Get(), mDryBuffer.Get(), mAntiImagingFilter, mAntiAliasingFilter};
  const int factor = mOversampling;
  ForEachOversamplingSlice(nFrames, factor, [&](int offset, int n) {
    ProcessOversampledSliceWithMixer(
      path, frames + 2 * offset, n, factor, [this](double* wet, int nWet) { Process(wet, nWet); },
      [mixes, offset](double* wet, const double* dry, int nBaseFrames, int rate) {
        // Offsetting mixes by the slice's start keeps mixes[i] paired with frame i across slices.
        MixWithDryPerFrame(wet, dry, nBaseFrames, rate, mixes + offset);
      });
  });
}

void AudioProcessor::TouchBuffers(int maxFrames)
{
  const int factor = mOversampling;
  // Clamped to one slice, since no call writes further into the buffers than that.
  const int frames = std::clamp(maxFrames, 0, OversamplingSliceFrames(factor));
  // Below factor 2 only the dry copy is used, at the base rate.
  const std::size_t bytes = sizeof(double) * 2 * static_cast<std::size_t>(frames) * (factor < 2 ? 1 : factor);
  mDryBuffer.Touch(bytes);
  if (factor >= 2)
    mWorkBuffer.Touch(bytes);
}
