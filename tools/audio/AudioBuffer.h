#pragma once

#include <cstddef>
#include <vector>

// Audio as the tools pass it around: one vector of samples per channel, all of the same length.
struct AudioBuffer
{
  int sampleRate = 0;
  std::vector<std::vector<double>> channels;

  int NumChannels() const { return static_cast<int>(channels.size()); }
  std::size_t NumFrames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// How samples are stored in a written file.
enum class ESampleFormat
{
  kPcm16,
  kPcm24,
  kFloat32,
  kFloat64,
};
