/*
 * Picks one WAV implementation at build time and forwards reading and writing to it unchanged,
 * under the alias AudioFileImpl. It uses the libsndfile wrapper when VQ_HAVE_SNDFILE is defined
 * and the own WavFile code otherwise.
 */
#include "tools/audio/AudioFile.h"

#if defined(VQ_HAVE_SNDFILE)
#include "tools/audio/sndfile/SndFile.h"
namespace AudioFileImpl = SndFile;
#else
#include "tools/audio/WavFile.h"
namespace AudioFileImpl = WavFile;
#endif

bool ReadAudioFile(const std::string& path, AudioBuffer& audio, std::string& error)
{
  return AudioFileImpl::Read(path, audio, error);
}

bool WriteAudioFile(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error)
{
  return AudioFileImpl::Write(path, audio, format, error);
}

// An unknown name returns false and leaves format untouched.
bool ParseSampleFormat(const std::string& text, ESampleFormat& format)
{
  if (text == "f32")
    format = ESampleFormat::kFloat32;
  else if (text == "f64")
    format = ESampleFormat::kFloat64;
  else if (text == "s16")
    format = ESampleFormat::kPcm16;
  else if (text == "s24")
    format = ESampleFormat::kPcm24;
  else
    return false;
  return true;
}
