/*
 * Reads and writes audio through libsndfile, converting between its interleaved frames of doubles
 * and AudioBuffer's one vector per channel. A unique_ptr with an sf_close deleter closes the
 * handle on every return path. Read opens any file libsndfile accepts, checks the channel count,
 * rate and length, and keeps only the frames actually read. Write checks the buffer, opens a WAV
 * file in the chosen sub-format with clipping on, and writes all frames in one call.
 */
#include "tools/audio/sndfile/SndFile.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace
{
struct SndFileCloser
{
  // The deleter runs only for a non-null handle, so a failed sf_open needs no close.
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr int kMaxChannels = 64;

int SubFormatOf(ESampleFormat format)
{
  switch (format)
  {
  case ESampleFormat::kPcm16: return SF_FORMAT_PCM_16;
  case ESampleFormat::kPcm24: return SF_FORMAT_PCM_24;
  case ESampleFormat::kFloat32: return SF_FORMAT_FLOAT;
  case ESampleFormat::kFloat64: return SF_FORMAT_DOUBLE;
  }
  return SF_FORMAT_FLOAT;
}
} // namespace

namespace SndFile
{
bool Read(const std::string& path, AudioBuffer& audio, std::string& error)
{
  SF_INFO info{};
  SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file)
  {
    // With a null handle, sf_strerror gives the reason the last sf_open failed.
    error = path + ": " + sf_strerror(nullptr);
    return false;
  }
  // A negative frame count is refused here, before it is cast to size_t.
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0 || info.frames < 0)
  {
    error = path + ": unusable channel count, rate or length";
    return false;
  }
  const auto channels = static_cast<std::size_t>(info.channels);
  const auto frames = static_cast<std::size_t>(info.frames);
  std::vector<double> interleaved(frames * channels);
  const sf_count_t read = sf_readf_double(file.get(), interleaved.data(), static_cast<sf_count_t>(frames));
  // A short or failed read keeps the frames that did arrive; a negative count becomes 0.
  const auto framesRead = static_cast<std::size_t>(read > 0 ? read : 0);

  audio.sampleRate = info.samplerate;
  // assign replaces any channels the buffer held before.
  audio.channels.assign(channels, std::vector<double>(framesRead));
  for (std::size_t frame = 0; frame < framesRead; ++frame)
    for (std::size_t c = 0; c < channels; ++c)
      audio.channels[c][frame] = interleaved[frame * channels + c];
  return true;
}

bool Write(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error)
{
  if (audio.NumChannels() < 1 || audio.NumChannels() > kMaxChannels || audio.sampleRate <= 0)
  {
    error = path + ": nothing a WAV file can hold";
    return false;
  }
  const auto channels = static_cast<std::size_t>(audio.NumChannels());
  const std::size_t frames = audio.NumFrames();
  for (const std::vector<double>& channel : audio.channels)
  {
    if (channel.size() != frames)
    {
      error = path + ": channels of different lengths";
      return false;
    }
  }

  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = audio.NumChannels();
  info.format = SF_FORMAT_WAV | SubFormatOf(format);
  SndFilePtr file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file)
  {
    error = path + ": " + sf_strerror(nullptr);
    return false;
  }
  // With clipping on, libsndfile limits out-of-range doubles when converting to integer samples
  // instead of letting them wrap. It is set after opening and before any write.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

  std::vector<double> interleaved(frames * channels);
  for (std::size_t frame = 0; frame < frames; ++frame)
    for (std::size_t c = 0; c < channels; ++c)
      interleaved[frame * channels + c] = audio.channels[c][frame];
  // Anything less than the full frame count is a failure, reported with the handle's own error
  // text.
  if (sf_writef_double(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)) != static_cast<sf_count_t>(frames))
  {
    error = path + ": " + sf_strerror(file.get());
    return false;
  }
  return true;
}
} // namespace SndFile
