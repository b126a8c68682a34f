#pragma once

#include "tools/audio/AudioBuffer.h"

// Peak and RMS over every sample of every channel, as linear values.
struct AudioLevels
{
  double peak = 0.0;
  double rms = 0.0;
};

AudioLevels MeasureLevels(const AudioBuffer& audio);

// 20 x log10 of a linear level; minus infinity for 0.
double LevelToDb(double linear);

// One line "  <what> peak … dB   RMS … dB" on standard output.
void PrintLevels(const char* what, const AudioBuffer& audio);
