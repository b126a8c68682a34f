#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

// The meters' ballistics: a display level that follows a level with a fast attack (1.5 ms) and a
// slow release (300 ms), one step per redraw at the context's frame rate f:
// display' = (1 - k) * level + k * display, with k = exp(-1 / (f * t)) for the attack time t while
// the display moves towards more (towards less for a reversed meter, which grows downwards), else
// for the release time.
class MeterBallistics
{
public:
  explicit MeterBallistics(int framesPerSecond);

  // The display level after one step towards level.
  double Step(double level, double display, bool reversed) const
  {
    const bool releasing = reversed ? level > display : display > level;
    const double k = releasing ? mRelease : mAttack;
    return (1.0 - k) * level + k * display;
  }

  // Whether, while the level stays, no step from display on ever changes what edge(display) draws
  // (edge: where a drawing puts what the display level moves, as the drawing computes it; it must
  // be monotonic on either side of 0). The display need not stop: it may creep towards the level by
  // less than any drawing shows for minutes (a reversed meter falling back to 0 dB reaches its last
  // bit only after thousands of steps through the subnormal numbers), or end in two neighbouring
  // values that take turns. Settled is any of:
  // - the next step leaves the display as it is, bit for bit;
  // - the next two steps come back to it, and both values draw the same (a two-value cycle);
  // - edge draws the same over the whole range the display can still reach: from where it is to a
  //   margin past the level. Each step takes the display at least (1 - k) of its distance to the
  //   level (k at most the release's), and its three roundings err by less than (1 - k) times the
  //   margin, so it never leaves that range. Edge being monotonic, the same value at the range's
  //   ends (and at 0 when it lies inside) is the same value everywhere in it.
  template <typename Edge>
  bool Settled(double level, double display, bool reversed, const Edge& edge) const
  {
    const double next = Step(level, display, reversed);
    if (next == display)
      return true;
    const float drawn = edge(display);
    if (Step(level, next, reversed) == display && edge(next) == drawn)
      return true;
    const double margin = Margin(level);
    const double low = std::min(display, level - margin);
    const double high = std::max(display, level + margin);
    if (!(edge(low) == drawn) || !(edge(high) == drawn))
      return false;
    return !(low < 0.0 && high > 0.0) || edge(0.0) == drawn;
  }

  double Attack() const { return mAttack; }
  double Release() const { return mRelease; }

private:
  // How far past the level the rounding of a step can take the display: a step's error is below
  // 2 ulp-units of |level| + |display| plus the smallest subnormal, so twice that over (1 - k) holds.
  double Margin(double level) const
  {
    return 2.0 * (4.0 * DBL_EPSILON * std::fabs(level) + 2.0 * DBL_TRUE_MIN) / (1.0 - mRelease);
  }

  double mAttack;
  double mRelease;
};
