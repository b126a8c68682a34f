/*
 * Measures peak and RMS over all samples of all channels together and prints them in decibels.
 */
#include "tools/audio/AudioLevels.h"

#include "math/LevelMath.h"

#include <cmath>
#include <cstdio>
#include <limits>

AudioLevels MeasureLevels(const AudioBuffer& audio)
{
  AudioLevels levels;
  double sumOfSquares = 0.0;
  std::size_t count = 0;
  for (const std::vector<double>& channel : audio.channels)
  {
    for (double sample : channel)
    {
      // fmax and fabs give the peak as the largest magnitude from 0 upward; fmax passes over NaN
      // samples.
      levels.peak = std::fmax(levels.peak, std::fabs(sample));
      sumOfSquares += sample * sample;
    }
    // The count is pooled over channels, so two channels of 104 frames divide by 208. An empty
    // buffer gives an RMS of 0 instead of a division by zero.
    count += channel.size();
  }
  levels.rms = count > 0 ? std::sqrt(sumOfSquares / static_cast<double>(count)) : 0.0;
  return levels;
}

double LevelToDb(double linear)
{
  // The meters' conversion; silence (and anything not above 0) reads -infinity.
  return linear > 0.0 ? LinearToDb(linear) : -std::numeric_limits<double>::infinity();
}

void PrintLevels(const char* what, const AudioBuffer& audio)
{
  const AudioLevels levels = MeasureLevels(audio);
  std::printf("  %-7s peak %7.2f dB   RMS %7.2f dB\n", what, LevelToDb(levels.peak), LevelToDb(levels.rms));
}
