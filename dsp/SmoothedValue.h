#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

// A setting that glides towards the value a setter gave it, one step per processed frame:
// current = (1 - coefficient) * target + coefficient * current, a one-pole glide.
//
// Threads: the setter's thread writes target (a relaxed atomic); the audio thread steps current;
// the reset thread writes coefficient while processing is stopped.
struct SmoothedValue
{
  double current = 0.0;
  double coefficient = 0.0;
  std::atomic<double> target{0.0};

  double Target() const { return target.load(std::memory_order_relaxed); }
  void SetTarget(double value) { target.store(value, std::memory_order_relaxed); }

  // Takes one step when current differs from target (exactly; NaN on either side differs) and
  // returns whether it did. The two products are rounded before their sum.
  bool Step()
  {
    const double goal = Target();
    if (current == goal)
      return false;
    current = NextValue(goal);
    return true;
  }

  bool IsAtTarget() const { return current == Target(); }

  // The value one step towards goal would give.
  double NextValue(double goal) const
  {
    const double towardsTarget = (1.0 - coefficient) * goal;
    const double fromCurrent = coefficient * current;
    return towardsTarget + fromCurrent;
  }

  // Whether current is the target itself (Step returns false) or a value where the step rounds
  // back onto current's own bits, which is where a glide comes to rest, a few units in the last
  // place short of its target. Either way no step changes current again until the target moves.
  bool IsAtRest() const { return IsAtRestTowards(Target()); }

  // The same for a goal the caller has read already.
  bool IsAtRestTowards(double goal) const
  {
    return current == goal || std::bit_cast<std::uint64_t>(NextValue(goal)) == std::bit_cast<std::uint64_t>(current);
  }
};
