#pragma once

// Shelf designs for the equaliser, redesigned on every frame while a shelf glides. They follow the
// Audio EQ Cookbook shelf formulas, but take sin w0 and cos w0 from a parabolic estimate and both
// square roots from a bit-level estimate; the shelves they give (up to a few tenths of a dB off
// the exact ones near the shelf frequency) are the equaliser's sound, so the operation order of
// every step is fixed.

#include "dsp/filters/Filters.h"

// Sine and cosine of an angle in radians, wrapped once into [-pi, pi]; largest error about 0.0011.
void FastSinCos(double x, double& sine, double& cosine);

// Square root of a positive double from its bits alone, without refinement: exact at the even
// powers of two, too high elsewhere by at most 6.066 % (at the odd powers of two).
double EstimateSqrt(double v);

// Write the single section of the shelf (coefficients normalised by a0) and leave both channels'
// state alone; A comes from the filter's memo of its last gain. freq in cycles per sample, gainDb in dB, shelfSlope the Cookbook's S (0 < S <= 1).
void DesignFastLowShelf(DspOld::BiquadLowShelf<2>& filter, double freq, double gainDb, double shelfSlope);
void DesignFastHighShelf(DspOld::BiquadHighShelf<2>& filter, double freq, double gainDb, double shelfSlope);
