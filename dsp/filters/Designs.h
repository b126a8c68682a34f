#pragma once

#include "dsp/filters/Biquad.h"

namespace DspOld {

// Pure design functions. Every frequency is in cycles per sample (Hz divided by the sample rate,
// 0.5 is half the rate).

// Damping b_k = 2 sin((2k + 1) pi / (2 order)) of each conjugate pole pair s^2 + b_k s + 1 of the
// normalised analogue Butterworth prototype, k = 0 .. order / 2 - 1. They depend on the order
// only, so a filter computes them once and every redesign of a gliding cutoff skips the sines.
void ComputeButterworthPairDampings(int order, double* pairDampings);

// Butterworth low-pass / high-pass of the given order by the bilinear transform with the cutoff
// pre-warped (K = tan(pi cutoff)), so that the magnitude at the cutoff is exactly 1/sqrt(2),
// -3.0103 dB, for every order. Writes (order + 1) / 2 sections: the conjugate pole pairs first,
// then, for an odd order, the real pole as a first-order section (b2 = a2 = 0).
// pairDampings holds order / 2 values from ComputeButterworthPairDampings.
void DesignButterworthLowPass(int order, const double* pairDampings, double cutoff, BiquadCoefficients* sections);
void DesignButterworthHighPass(int order, const double* pairDampings, double cutoff, BiquadCoefficients* sections);

// The same designs computing the dampings on the spot, for one-off designs.
void DesignButterworthLowPass(int order, double cutoff, BiquadCoefficients* sections);
void DesignButterworthHighPass(int order, double cutoff, BiquadCoefficients* sections);

// Audio EQ Cookbook (R. Bristow-Johnson) second-order designs, exact formulas:
// A = 10^(gainDb / 40), w0 = 2 pi freq, alpha = sin(w0) / (2 q) or, for the shelves,
// sin(w0) / 2 * sqrt((A + 1/A) (1/S - 1) + 2).
BiquadCoefficients DesignCookbookHighPass(double freq, double q);
BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q);

// A = 10^(gainDb / 40) of the last gain asked for, kept so that a design whose gain does not move
// (only its frequency or Q glides) reuses it: the same expression of the same gain gives the same
// bits, so skipping it changes nothing.
class AmplitudeMemo
{
public:
  double Of(double gainDb);

private:
  bool mKept = false;
  double mGainDb = 0.0;
  double mAmplitude = 1.0;
};

// DesignCookbookPeak with A from the memo.
BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q, AmplitudeMemo& amplitude);
BiquadCoefficients DesignCookbookLowShelf(double freq, double gainDb, double shelfSlope);
BiquadCoefficients DesignCookbookHighShelf(double freq, double gainDb, double shelfSlope);

} // namespace DspOld
