/*
 * Writes a 44-byte WAV header followed by interleaved 32-bit float stereo frames, with every
 * numeric header field written through PutU32 and PutU16.
 */
#include "tools/engine_demo/WavWriter.h"

#include <cstdint>
#include <cstdio>

namespace {

void PutU32(std::FILE* file, std::uint32_t value)
{
  // Least significant byte first, as WAV fields are stored, whatever the host's byte order.
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::fwrite(bytes, 1, 4, file);
}

void PutU16(std::FILE* file, std::uint16_t value)
{
  const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

} // namespace

bool WriteStereoWav(const std::string& path, const std::vector<double>& left, const std::vector<double>& right,
                    int sampleRate)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  // The frame count comes from left; right is read at the same indices.
  const std::uint32_t frames = static_cast<std::uint32_t>(left.size());
  // Two channels of 4 bytes each per frame, so 48000 frames give 384000 bytes; the RIFF size adds
  // the 36 header bytes that follow that field.
  const std::uint32_t dataBytes = frames * 2 * 4;
  std::fwrite("RIFF", 1, 4, file);
  PutU32(file, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  PutU32(file, 16);
  PutU16(file, 3); // IEEE float
  PutU16(file, 2);
  PutU32(file, static_cast<std::uint32_t>(sampleRate));
  // Byte rate is rate * 8 and block align is 8, both from 2 channels * 4 bytes.
  PutU32(file, static_cast<std::uint32_t>(sampleRate) * 8);
  PutU16(file, 8);
  PutU16(file, 32);
  std::fwrite("data", 1, 4, file);
  PutU32(file, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
  {
    const float samples[2] = {static_cast<float>(left[i]), static_cast<float>(right[i])};
    std::fwrite(samples, sizeof(float), 2, file);
  }
  return std::fclose(file) == 0;
}
