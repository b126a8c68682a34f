/*
 * Turns the attack and release times into the per-frame coefficients that Step blends with.
 */
#include "editor/MeterBallistics.h"

namespace
{
// Time constants, in seconds.
constexpr double kAttackSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.3;
} // namespace

// At 60 frames per second the release coefficient is exp(-1/18), about 0.946, and the attack
// exp(-1/0.09), about 0.000015.
MeterBallistics::MeterBallistics(int framesPerSecond)
  : mAttack(std::exp(-1.0 / (static_cast<double>(framesPerSecond) * kAttackSeconds))),
    mRelease(std::exp(-1.0 / (static_cast<double>(framesPerSecond) * kReleaseSeconds)))
{
}
