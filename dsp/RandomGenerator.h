#pragma once

#include <cstdint>

// A small deterministic pseudo-random generator of integers 0 to 32767: the classic linear
// congruential generator of the C library's example implementation. Each owner holds its own,
// so instances never share or lock state and every run with the same seed draws the same
// sequence.
class RandomGenerator
{
public:
  static constexpr int kMax = 32767;

  explicit constexpr RandomGenerator(std::uint32_t seed = 1) : mState(seed) {}

  // Only bits 16 to 30 of the state reach the result, so wrapping at 2^32 changes nothing.
  constexpr int Next()
  {
    mState = mState * 1103515245u + 12345u;
    return static_cast<int>((mState / 65536u) % 32768u);
  }

private:
  std::uint32_t mState;
};
