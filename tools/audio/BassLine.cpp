#include "tools/audio/BassLine.h"

#include <cmath>
#include <cstdint>

namespace {

// A delay line of one period, excited with noise and averaged on every pass: the averaging is a
// gentle low-pass, so the upper partials die first, as on a plucked string.
void Pluck(std::vector<double>& out, int start, int length, double frequency, int sampleRate, std::uint32_t& seed)
{
  const int period = static_cast<int>(sampleRate / frequency);
  std::vector<double> delay(period);
  for (double& sample : delay)
  {
    seed = seed * 1664525u + 1013904223u;
    sample = (static_cast<double>(seed >> 8) / 16777216.0) * 2.0 - 1.0;
  }
  int index = 0;
  for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i)
  {
    const int next = (index + 1) % period;
    const double value = delay[index];
    delay[index] = 0.996 * 0.5 * (value + delay[next]);
    index = next;
    out[start + i] += 0.8 * value;
  }
}

} // namespace

std::vector<double> SynthesiseBassLine(int sampleRate, double seconds)
{
  const int total = static_cast<int>(sampleRate * seconds);
  std::vector<double> out(total, 0.0);
  // E1, E2, G1, A1, B1, D2, E1, E1 (Hz), one note every quarter at 120 bpm.
  const double notes[] = {41.20, 82.41, 49.00, 55.00, 61.74, 73.42, 41.20, 41.20};
  const int step = sampleRate / 2;
  std::uint32_t seed = 12345u;
  int start = 0;
  for (int note = 0; start < total; ++note, start += step)
    Pluck(out, start, step, notes[note % 8], sampleRate, seed);
  double peak = 0.0;
  for (double sample : out)
    peak = std::fmax(peak, std::fabs(sample));
  if (peak > 0.0)
    for (double& sample : out)
      sample *= 0.7 / peak;
  return out;
}
