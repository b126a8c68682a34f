// Writes a generated bass line (a plucked string playing a short riff) as a WAV file, the test
// signal of the demo.
//
// usage: bassline <out.wav> [rate Hz = 48000] [seconds = 4] [channels = 2]

#include "tools/audio/AudioFile.h"
#include "tools/audio/BassLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
  if (argc < 2 || argc > 5)
  {
    std::fputs("usage: bassline <out.wav> [rate Hz = 48000] [seconds = 4] [channels = 2]\n", stderr);
    return 2;
  }
  const int sampleRate = argc > 2 ? std::atoi(argv[2]) : 48000;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 4.0;
  const int channels = argc > 4 ? std::atoi(argv[4]) : 2;
  if (sampleRate < 8000 || sampleRate > 384000 || !(seconds > 0.0 && seconds <= 600.0) || channels < 1 || channels > 2)
  {
    std::fputs("bassline: rate 8000 to 384000 Hz, 0 to 600 seconds, 1 or 2 channels\n", stderr);
    return 2;
  }

  AudioBuffer audio;
  audio.sampleRate = sampleRate;
  audio.channels.assign(static_cast<std::size_t>(channels), SynthesiseBassLine(sampleRate, seconds));
  std::string error;
  if (!WriteAudioFile(argv[1], audio, ESampleFormat::kFloat32, error))
  {
    std::fprintf(stderr, "bassline: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
