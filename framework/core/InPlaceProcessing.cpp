/*
 * Checks output channels for byte-range overlap with each other and with every input, except an
 * input identical to its own-index output.
 */
#include "framework/core/InPlaceProcessing.h"

#include <cstdint>

namespace
{
// Addresses as integers: pointers into unrelated arrays have no defined order.
bool Overlap(const double* a, const double* b, int nFrames)
{
  const auto start = reinterpret_cast<std::uintptr_t>(a);
  const auto otherStart = reinterpret_cast<std::uintptr_t>(b);
  const auto bytes = sizeof(double) * static_cast<std::uintptr_t>(nFrames);
  // These are half-open ranges. For a=1000, b=1008 and nFrames 2 (16 bytes), 1000<1024 and
  // 1008<1016, so the buffers overlap.
  return start < otherStart + bytes && otherStart < start + bytes;
}
} // namespace

bool CanProcessInOutputs(double* const* inputs, int nInputs, double* const* outputs, int nOutputs, int nFrames)
{
  if (!outputs)
    return false;
  for (int c = 0; c < nOutputs; ++c)
  {
    if (!outputs[c])
      return false;
    for (int other = 0; other < c; ++other)
      if (Overlap(outputs[c], outputs[other], nFrames))
        return false;
    for (int d = 0; inputs && d < nInputs; ++d)
    {
      // A null input is silence. An input that is exactly its own output is read in place, but a
      // shifted own input still counts as an overlap.
      if (!inputs[d] || (d == c && inputs[d] == outputs[c]))
        continue;
      if (Overlap(outputs[c], inputs[d], nFrames))
        return false;
    }
  }
  return true;
}
