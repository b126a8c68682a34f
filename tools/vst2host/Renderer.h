#pragma once

#include "tools/audio/AudioBuffer.h"
#include "tools/vst2host/EffectInstance.h"

#include <string>

// How a file is rendered: the program to select (-1 keeps the current one) or a program file to
// load instead, the host's rate (0: the input's), the block size and the sample precision.
struct RenderSettings
{
  int program = -1;
  std::string programFile;
  double sampleRate = 0.0;
  int blockFrames = 512;
  bool doublePrecision = false;
};

// Runs the input through the effect as a host plays a file: prepares the effect for the input's
// channel count (mono input, mono output; stereo, stereo), selects the program or loads the program
// file, resumes, processes consecutive blocks and suspends. The output has as many frames as the
// input.
//
// The program comes after the rate, as hosts recall state once set up: the plug-in normalises its
// frequencies to the rate in force when they are set.
bool RenderThrough(EffectInstance& effect, const AudioBuffer& input, const RenderSettings& settings, AudioBuffer& output,
                   std::string& error);
