/*
 * Reads and writes RIFF/WAVE files, in memory and on disk. Parse checks the RIFF and WAVE tags and
 * walks the chunks from byte 12 until it reaches data. It reads any format chunk on the way
 * through ReadFormatChunk, which follows an extensible header to its inner tag. It then checks
 * that the format is supported and self-consistent and decodes each interleaved frame into one
 * vector per channel. Format lays out the header, a fact chunk for floats, and the samples encoded
 * by EncodeSample. Read loads a whole file and hands it to Parse; Write checks the buffer and
 * saves what Format produces.
 */
#include "tools/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Both Parse and Write refuse more channels than this.
constexpr int kMaxChannels = 64;
// Larger files are refused rather than read into memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 31;

// Reads four bytes at p with no bounds check, so callers check the length first.
std::uint32_t GetU32(const std::uint8_t* p)
{
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t GetU16(const std::uint8_t* p)
{
  // The OR is computed in int and then narrowed, so only the two bytes' 16 bits remain.
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Sign-extends the little-endian integer of `bytes` bytes at p.
std::int64_t GetSigned(const std::uint8_t* p, int bytes)
{
  // Called with 2, 3 or 4 bytes. Worked for 3: bytes FF FF FF give 0xFFFFFF; shifting left by 40
  // puts its top bit at bit 63, and the signed shift back down carries the sign, giving -1.
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  const int shift = 64 - 8 * bytes;
  return static_cast<std::int64_t>(value << shift) >> shift;
}

double DecodeSample(const std::uint8_t* p, bool isFloat, int bits)
{
  if (isFloat)
  {
    if (bits == 32)
    {
      // The bits are assembled little-endian and then copied into the value, so the result does
      // not depend on the machine's byte order.
      const std::uint32_t raw = GetU32(p);
      float value;
      std::memcpy(&value, &raw, sizeof(value));
      return value;
    }
    const std::uint64_t raw = static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &raw, sizeof(value));
    return value;
  }
  // 8-bit WAVE data is unsigned with its zero at 128.
  if (bits == 8)
    return (static_cast<int>(p[0]) - 128) / 128.0;
  // Divides by 2^(bits-1): a 16-bit 32767 gives 32767/32768, and -32768 gives exactly -1.
  return static_cast<double>(GetSigned(p, bits / 8)) / std::ldexp(1.0, bits - 1);
}

void EncodeSample(std::vector<std::uint8_t>& out, double sample, ESampleFormat format)
{
  switch (format)
  {
  case ESampleFormat::kPcm16:
  case ESampleFormat::kPcm24:
  {
    const int bits = format == ESampleFormat::kPcm16 ? 16 : 24;
    // fullScale is 32767 for 16 bits and 8388607 for 24, so both +1 and -1 map to codes that fit.
    // NaN is written as 0, and anything outside -1..1 is clipped.
    const double fullScale = std::ldexp(1.0, bits - 1) - 1.0;
    const double clipped = std::isnan(sample) ? 0.0 : std::clamp(sample, -1.0, 1.0);
    // The signed code passes through a 32-bit unsigned, so the low bytes written are its
    // two's-complement form: -1.0 at 16 bits gives -32767, stored as bytes 01 80.
    const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lrint(clipped * fullScale)));
    for (int i = 0; i < bits / 8; ++i)
      out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    break;
  }
  case ESampleFormat::kFloat32:
  {
    const float value = static_cast<float>(sample);
    std::uint32_t raw;
    std::memcpy(&raw, &value, sizeof(raw));
    PutU32(out, raw);
    break;
  }
  case ESampleFormat::kFloat64:
  {
    std::uint64_t raw;
    std::memcpy(&raw, &sample, sizeof(raw));
    // Low 32 bits first, keeping the file little-endian.
    PutU32(out, static_cast<std::uint32_t>(raw));
    PutU32(out, static_cast<std::uint32_t>(raw >> 32));
    break;
  }
  }
}

// Bits per stored sample; Format divides this by 8 for the block size.
int BitsOf(ESampleFormat format)
{
  switch (format)
  {
  case ESampleFormat::kPcm16: return 16;
  case ESampleFormat::kPcm24: return 24;
  case ESampleFormat::kFloat32: return 32;
  case ESampleFormat::kFloat64: return 64;
  }
  return 32;
}

// The fields Parse needs from a format chunk. For extensible files, tag holds the sub-format's
// plain tag.
struct FormatChunk
{
  std::uint16_t tag = 0;
  int channels = 0;
  std::uint32_t sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

bool ReadFormatChunk(const std::uint8_t* p, std::uint32_t size, FormatChunk& fmt, std::string& error)
{
  // size is the chunk's declared size, which Parse has already checked against the bytes left, so
  // every read below stays inside the chunk.
  if (size < 16)
  {
    error = "format chunk too short";
    return false;
  }
  fmt.tag = GetU16(p);
  // The byte rate at offset 8 is not kept; the block size is at 12 and the bits per sample at 14.
  fmt.channels = GetU16(p + 2);
  fmt.sampleRate = GetU32(p + 4);
  fmt.blockAlign = GetU16(p + 12);
  fmt.bits = GetU16(p + 14);
  if (fmt.tag == kFormatExtensible)
  {
    // cbSize 22: valid bits, channel mask, then the sub-format GUID whose first two bytes are the
    // plain format tag.
    if (size < 40 || GetU16(p + 16) < 22)
    {
      error = "extensible format chunk too short";
      return false;
    }
    // The sub-format starts at 24: 16 basic bytes, 2 of cbSize, 2 of valid bits and 4 of channel
    // mask.
    fmt.tag = GetU16(p + 24);
  }
  return true;
}
} // namespace

namespace WavFile
{
bool Parse(const std::vector<std::uint8_t>& bytes, AudioBuffer& audio, std::string& error)
{
  // The RIFF size at offset 4 is not read; chunks are walked by their own sizes against the
  // vector's length.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
  {
    error = "not a RIFF/WAVE file";
    return false;
  }

  FormatChunk fmt;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataBytes = 0;

  std::size_t pos = 12;
  // Each pass needs a full 8-byte header; a trailing fragment ends the walk.
  while (pos + 8 <= bytes.size())
  {
    const std::uint8_t* header = bytes.data() + pos;
    const std::uint32_t size = GetU32(header + 4);
    // The bytes after this header. Every size is compared with this before use, so no chunk read
    // goes past the vector.
    const std::size_t available = bytes.size() - (pos + 8);
    if (std::memcmp(header, "fmt ", 4) == 0)
    {
      // When the size overruns, ReadFormatChunk is not called and the generic reason below is set.
      // Otherwise ReadFormatChunk's own reason stands.
      if (size > available || !ReadFormatChunk(header + 8, size, fmt, error))
      {
        if (error.empty())
          error = "format chunk runs past the end of the file";
        return false;
      }
      // A later fmt chunk overwrites an earlier one, so the last one before data counts.
      haveFormat = true;
    }
    else if (std::memcmp(header, "data", 4) == 0)
    {
      // Writers that could not seek back leave the size unset or too large: take what is there.
      data = header + 8;
      dataBytes = std::min<std::size_t>(size, available);
      // Chunks after data are never examined, so a format chunk placed after the data is not
      // found.
      break;
    }
    // A chunk that overruns the file ends the walk; if no data chunk was found, the missing chunk
    // is reported below.
    if (size > available)
      break;
    // Chunks are padded to an even size.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }

  if (!haveFormat || !data)
  {
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
  }
  const bool isFloat = fmt.tag == kFormatFloat;
  // 8-bit and 32-bit integers are read here, although Format never writes them.
  const bool bitsSupported = isFloat ? (fmt.bits == 32 || fmt.bits == 64)
                                     : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
  if ((fmt.tag != kFormatPcm && !isFloat) || !bitsSupported)
  {
    error = "unsupported sample format";
    return false;
  }
  if (fmt.channels < 1 || fmt.channels > kMaxChannels || fmt.sampleRate == 0 ||
      fmt.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
      fmt.blockAlign != fmt.channels * fmt.bits / 8)
  {
    error = "inconsistent format chunk";
    return false;
  }

  // The integer division drops any trailing partial frame.
  const std::size_t frames = dataBytes / static_cast<std::size_t>(fmt.blockAlign);
  const int sampleBytes = fmt.bits / 8;
  audio.sampleRate = static_cast<int>(fmt.sampleRate);
  audio.channels.assign(static_cast<std::size_t>(fmt.channels), std::vector<double>(frames));
  for (std::size_t frame = 0; frame < frames; ++frame)
  {
    const std::uint8_t* p = data + frame * static_cast<std::size_t>(fmt.blockAlign);
    for (int c = 0; c < fmt.channels; ++c)
      audio.channels[static_cast<std::size_t>(c)][frame] = DecodeSample(p + c * sampleBytes, isFloat, fmt.bits);
  }
  return true;
}

std::vector<std::uint8_t> Format(const AudioBuffer& audio, ESampleFormat format)
{
  const bool isFloat = format == ESampleFormat::kFloat32 || format == ESampleFormat::kFloat64;
  const int bits = BitsOf(format);
  const auto channels = static_cast<std::uint32_t>(audio.NumChannels());
  // Only Write bounds frames so that dataBytes and the RIFF size fit in 32 bits; Format itself
  // does not check.
  const auto frames = static_cast<std::uint32_t>(audio.NumFrames());
  const std::uint32_t blockAlign = channels * static_cast<std::uint32_t>(bits / 8);
  const std::uint32_t dataBytes = frames * blockAlign;
  // Float files carry a fact chunk with the frame count.
  const std::uint32_t formatBytes = isFloat ? 18 : 16;
  const std::uint32_t factBytes = isFloat ? 12 : 0;
  // An odd data size gets one pad byte, as chunk walking expects. For example, 24-bit mono of 3
  // frames is 9 bytes.
  const std::uint32_t padding = dataBytes & 1u;

  std::vector<std::uint8_t> out;
  // 44 is the PCM header; the extra 2 cover the float format chunk's cbSize.
  out.reserve(44 + factBytes + dataBytes + padding + 2);
  PutTag(out, "RIFF");
  // Counts everything after this field. For 16-bit stereo of 104 frames: 4 + 24 + 0 + 8 + 416 + 0
  // = 452.
  PutU32(out, 4 + (8 + formatBytes) + factBytes + 8 + dataBytes + padding);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, formatBytes);
  PutU16(out, isFloat ? kFormatFloat : kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(audio.sampleRate));
  // Byte rate: 44100 Hz stereo 16-bit gives 44100 x 4 = 176400.
  PutU32(out, static_cast<std::uint32_t>(audio.sampleRate) * blockAlign);
  PutU16(out, static_cast<std::uint16_t>(blockAlign));
  PutU16(out, static_cast<std::uint16_t>(bits));
  if (isFloat)
  {
    PutU16(out, 0);
    PutTag(out, "fact");
    PutU32(out, 4);
    PutU32(out, frames);
  }
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // Frames on the outside and channels inside give the interleaved order that Parse reads.
  for (std::uint32_t frame = 0; frame < frames; ++frame)
    for (const std::vector<double>& channel : audio.channels)
      EncodeSample(out, channel[frame], format);
  if (padding)
    out.push_back(0);
  return out;
}

bool Read(const std::string& path, AudioBuffer& audio, std::string& error)
{
  // Opened at the end, so tellg gives the file size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
  {
    error = "cannot open " + path;
    return false;
  }
  const std::streamoff size = file.tellg();
  // tellg gives -1 on failure, which size < 0 catches.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes)
  {
    error = "file too large: " + path;
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
  {
    error = "cannot read " + path;
    return false;
  }
  return Parse(bytes, audio, error);
}

bool Write(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error)
{
  // Keeps frames x channels x 8 bytes (the widest format) plus the header below 2^32. For 2
  // channels, (0xFFFFFFFF - 64) / 16 = 268435451 frames. The max with 1 avoids dividing by zero
  // when there are no channels.
  const std::size_t maxFrames = (0xFFFFFFFFu - 64) / (static_cast<std::size_t>(std::max(audio.NumChannels(), 1)) * 8);
  if (audio.NumChannels() < 1 || audio.NumChannels() > kMaxChannels || audio.sampleRate <= 0 ||
      audio.NumFrames() > maxFrames)
  {
    error = "nothing a WAVE file can hold";
    return false;
  }
  for (const std::vector<double>& channel : audio.channels)
  {
    // NumFrames is the first channel's length, and Format indexes every channel by that count, so
    // each channel must match it.
    if (channel.size() != audio.NumFrames())
    {
      error = "channels of different lengths";
      return false;
    }
  }
  const std::vector<std::uint8_t> bytes = Format(audio, format);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
  {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
} // namespace WavFile
