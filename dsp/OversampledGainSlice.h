#pragma once

#include "dsp/OversamplingPipeline.h"
#include "dsp/StereoSectionStepper.h"

// The oversampling scheme of ProcessOversampledSlice at a factor of 2 or more, for a wet stage that
// is a gain per oversampled frame computed from the anti-imaged audio itself:
//   dry = antiImaging(each input frame repeated factor times), kept in dryBuffer
//   then frame by frame:
//     g = gain(left of dry, whether it is the slice's last oversampled frame)
//     out = antiAliasing((dry x g) x mix + dry x (1 - mix)), kept for the first frame of each group
// Every sample meets the operations of the buffer-by-buffer scheme in the same order, so the bits
// are the same. Running the anti-aliasing filter frame by frame next to the gain computer lets
// the processor do the filter's arithmetic while the gain computer's long chain of dependent
// operations (divisions, logarithms, exponentials from one frame's envelope to the next) waits.
// dryBuffer holds nFrames x factor frames.
template <class GainStep>
void ProcessOversampledGainSlice(OversamplingLowPass& antiImaging, OversamplingLowPass& antiAliasing, double* frames,
                                 int nFrames, int factor, double mix, double* dryBuffer, GainStep&& gain)
{
  using Stepper = StereoSectionStepper<OversamplingLowPass::kNumSections>;
  using Lanes = typename Stepper::Lanes;
  const int n = nFrames * factor;
  UpsampleByRepetition(frames, nFrames, factor, dryBuffer);
  antiImaging.Process(dryBuffer, n);
  Stepper aliasing(antiAliasing);
  const double dryShare = 1.0 - mix;
  const Lanes wetMix{mix, mix};
  const Lanes dryMix{dryShare, dryShare};
  const int lastFrame = n - 1;
  int oversampledFrame = 0;
  for (int i = 0; i < nFrames; ++i)
  {
    for (int k = 0; k < factor; ++k, ++oversampledFrame)
    {
      const Lanes dry{dryBuffer[2 * oversampledFrame], dryBuffer[2 * oversampledFrame + 1]};
      const double g = gain(dry[0], oversampledFrame == lastFrame);
      const Lanes wet = dry * Lanes{g, g};
      const Lanes out = aliasing.Step(wet * wetMix + dry * dryMix);
      if (k == 0)
      {
        frames[2 * i] = out[0];
        frames[2 * i + 1] = out[1];
      }
    }
  }
  aliasing.StoreTo(antiAliasing);
}
