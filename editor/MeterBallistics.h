#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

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

  // Whether, while the level stays, no step from display on ever changes what edge(display) draws,
  // to the last bit (edge: where a drawing puts what the display level moves, as the drawing
  // computes it; it must be monotonic on either side of 0, and a zero it gives there must keep its
  // sign). The display need not stop: it may creep towards the level by less than any drawing
  // shows for minutes (a reversed meter falling back to 0 dB reaches its last bit only after
  // thousands of steps through the subnormal numbers), end in two neighbouring values that take
  // turns, or pass from -0 to +0. Settled is any of:
  // - the next step leaves the display as it is, bit for bit;
  // - the next two steps come back to it, and both values draw the same (a two-value cycle);
  // - edge draws the same over the whole range the display can still reach: from where it is to a
  //   margin past the level (Margin). Edge being monotonic, the same value at the range's ends
  //   (and at both zeros when they lie inside) is the same value everywhere in it.
  template <typename Edge>
  bool Settled(double level, double display, bool reversed, const Edge& edge) const
  {
    const double next = Step(level, display, reversed);
    if (SameBits(next, display))
      return true;
    const float drawn = edge(display);
    if (SameBits(Step(level, next, reversed), display) && SameBits(edge(next), drawn))
      return true;
    const double margin = Margin(level);
    if (!std::isfinite(margin) || !std::isfinite(display))
      return false;
    const double low = std::min(display, level - margin);
    const double high = std::max(display, level + margin);
    if (!SameBits(edge(low), drawn) || !SameBits(edge(high), drawn))
      return false;
    return !(low < 0.0 && high > 0.0) || (SameBits(edge(-0.0), drawn) && SameBits(edge(0.0), drawn));
  }

private:
  template <typename T>
  static bool SameBits(T a, T b)
  {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  // How far past the level the display can still go. A step's three roundings err by at most
  // 2 * DBL_EPSILON * (|level| + |display|) plus the smallest subnormal twice over, and each step
  // takes the display at least (1 - k) of its distance to the level, k being at most the release
  // coefficient. With this margin, a display at least the margin away from the level moves towards
  // it by more than the rounding can take back, and one nearer stays within the margin.
  double Margin(double level) const
  {
    return 2.0 * (4.0 * DBL_EPSILON * std::fabs(level) + 2.0 * DBL_TRUE_MIN) / (1.0 - mRelease);
  }

  double mAttack;
  double mRelease;
};
