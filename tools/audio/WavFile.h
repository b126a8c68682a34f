#pragma once

#include "tools/audio/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// Our own RIFF/WAVE reader and writer, used where libsndfile is not available (the Windows build
// of the tools). Reads integer PCM of 8, 16, 24 and 32 bits and IEEE floats of 32 and 64 bits, plain
// or in the extensible format; writes 16- or 24-bit PCM or 32- or 64-bit floats.
//
// Integer samples are read as value / 2^(bits - 1) and written as round(x x (2^(bits - 1) - 1)),
// clipped to -1..1, which is how libsndfile converts them, so files pass between the two unchanged.
namespace WavFile
{
// Parses the bytes of a file. Every chunk size is checked against the data before it is used; a
// malformed or unsupported file gives false and a reason in error.
bool Parse(const std::vector<std::uint8_t>& bytes, AudioBuffer& audio, std::string& error);
std::vector<std::uint8_t> Format(const AudioBuffer& audio, ESampleFormat format);

bool Read(const std::string& path, AudioBuffer& audio, std::string& error);
bool Write(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error);
} // namespace WavFile
