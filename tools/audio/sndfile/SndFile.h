#pragma once

#include "tools/audio/AudioBuffer.h"

#include <string>

// WAV files through libsndfile: reads anything libsndfile reads, writes WAV in the given format.
// Out-of-range samples are clipped when written as integers.
namespace SndFile
{
bool Read(const std::string& path, AudioBuffer& audio, std::string& error);
bool Write(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error);
} // namespace SndFile
