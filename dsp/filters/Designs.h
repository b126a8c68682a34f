#pragma once

#include "dsp/filters/Biquad.h"

namespace DspOld {

// Pure design functions. Every frequency is in cycles per sample (Hz divided by the sample rate,
// 0.5 is half the rate).

// Butterworth low-pass / high-pass of the given order by the bilinear transform with the cutoff
// pre-warped, so that the magnitude at the cutoff is exactly -3.0103 dB. Writes (order + 1) / 2
// sections: the conjugate pole pairs first, then, for an odd order, the real pole as a
// first-order section (b2 = a2 = 0).
void DesignButterworthLowPass(int order, double cutoff, BiquadCoefficients* sections);
void DesignButterworthHighPass(int order, double cutoff, BiquadCoefficients* sections);

// Audio EQ Cookbook (R. Bristow-Johnson) second-order designs, exact formulas.
BiquadCoefficients DesignCookbookHighPass(double freq, double q);
BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q);
BiquadCoefficients DesignCookbookLowShelf(double freq, double gainDb, double shelfSlope);
BiquadCoefficients DesignCookbookHighShelf(double freq, double gainDb, double shelfSlope);

} // namespace DspOld
