#pragma once

#include "dsp/OversamplingPipeline.h"
#include "dsp/StereoSectionStepper.h"

// The oversampling scheme of ProcessOversampledSlice at a factor of 2 or more, for a wet stage that
// is a gain per oversampled frame computed from the anti-imaged audio itself, in one pass over
// the frames. For each oversampled frame:
//   dry = antiImaging(input frame repeated factor times)
//   g = gain(left of dry, whether it is the slice's last oversampled frame)
//   out = antiAliasing((dry x g) x mix + dry x (1 - mix)), kept for the first frame of each group
// Every sample meets the operations of the buffer-by-buffer scheme in the same order, so the bits
// are the same; done frame by frame, the processor overlaps the filters' arithmetic with the gain
// computer's long chain of dependent operations instead of running one after the other.
template <class GainStep>
void ProcessOversampledGainSlice(OversamplingLowPass& antiImaging, OversamplingLowPass& antiAliasing, double* frames,
                                 int nFrames, int factor, double mix, GainStep&& gain)
{
  using Stepper = StereoSectionStepper<OversamplingLowPass::kNumSections>;
  using Lanes = typename Stepper::Lanes;
  Stepper imaging(antiImaging);
  Stepper aliasing(antiAliasing);
  const double dryShare = 1.0 - mix;
  const Lanes wetMix{mix, mix};
  const Lanes dryMix{dryShare, dryShare};
  const int lastFrame = nFrames * factor - 1;
  int oversampledFrame = 0;
  for (int i = 0; i < nFrames; ++i)
  {
    // Read before the group's first output overwrites it.
    const Lanes input{frames[2 * i], frames[2 * i + 1]};
    for (int k = 0; k < factor; ++k, ++oversampledFrame)
    {
      const Lanes dry = imaging.Step(input);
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
  imaging.StoreTo(antiImaging);
  aliasing.StoreTo(antiAliasing);
}
