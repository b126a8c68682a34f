#pragma once

#include <cmath>

// A first-order recursive filter over interleaved stereo frames: y = c0*x + c1*x1 + c2*y1, the
// coefficients shared by both channels. A plain zero-initialised record; the design functions
// below fill the coefficients.
struct FirstOrderFilter
{
  // Added to every input of Process so that a silent input keeps the state out of the
  // denormal range; the offset stays in the sample.
  static constexpr double kDenormalOffset = 1e-23;

  double y1[2] = {0.0, 0.0};
  double x1[2] = {0.0, 0.0};
  double c0 = 0.0;
  double c1 = 0.0;
  double c2 = 0.0;

  // In place over nFrames interleaved stereo frames, each sample offset by kDenormalOffset first.
  void Process(double* frames, int nFrames);

  // One step of the first channel, without any offset (the caller adds its own).
  double ProcessFirstChannel(double x)
  {
    const double y = c0 * x + c1 * x1[0] + c2 * y1[0];
    x1[0] = x;
    y1[0] = y;
    return y;
  }

  void SetCoefficients(double b0, double b1, double a1)
  {
    c0 = b0;
    c1 = b1;
    c2 = a1;
  }

  void ClearState()
  {
    y1[0] = y1[1] = 0.0;
    x1[0] = x1[1] = 0.0;
  }

  // A non-finite input would stay in the recursion for ever; such a history is cleared so that
  // the filter passes ordinary audio again. A finite history is never touched.
  void ClearStateIfNotFinite()
  {
    if (!(std::isfinite(y1[0]) && std::isfinite(y1[1]) && std::isfinite(x1[0]) && std::isfinite(x1[1])))
      ClearState();
  }
};

// The pole e^(-2*pi*f/rate) of a one-pole design. The ratio f/rate is formed in single
// precision and widened; the product and the exponential are in double.
double OnePolePole(double frequencyHz, double sampleRate);

// One-pole low-pass: c0 = 1 - p, c1 = 0, c2 = p (unity gain at DC).
void DesignOnePoleLowPass(FirstOrderFilter& filter, double frequencyHz, double sampleRate);

// One-pole, one-zero high-pass (DC blocker): c0 = (1 + p)/2, c1 = -(1 + p)/2, c2 = p (a zero at
// DC, unity gain at Nyquist).
void DesignOnePoleHighPass(FirstOrderFilter& filter, double frequencyHz, double sampleRate);
