#pragma once

#include "tools/audio/AudioBuffer.h"
#include "tools/vst3host/PluginInstance.h"

#include <cstdint>
#include <string>
#include <vector>

// How a file is rendered: a state to load (none: the plug-in's current one), the host's rate (0:
// the input's), the block size and the sample precision.
struct Vst3RenderSettings
{
  std::vector<std::uint8_t> state;
  double sampleRate = 0.0;
  int blockFrames = 512;
  bool doublePrecision = false;
};

// Runs the input through the plug-in as a host plays a file: prepares it for the input's channel
// count, loads the state (after the set-up, as hosts recall state once set up), processes
// consecutive blocks and stops. The output has as many frames as the input.
bool RenderThrough(PluginInstance& plugin, const AudioBuffer& input, const Vst3RenderSettings& settings,
                   AudioBuffer& output, std::string& error);

// The state inside a VST program file (".fxp") of the opaque-chunk kind, or the file's bytes as
// they are when it is no program file: a component state saved by the harness.
bool ReadStateFile(const std::string& path, std::vector<std::uint8_t>& state, std::string& error);
