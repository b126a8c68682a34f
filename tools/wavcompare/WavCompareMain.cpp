// Compares the samples of two audio files exactly: the demo's proof that two modules give the same
// output. Prints the verdict; exits 0 when every sample of every channel is bit-identical.

#include "tools/audio/AudioFile.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fputs("usage: wavcompare <a.wav> <b.wav>\n", stderr);
    return 2;
  }
  AudioBuffer a;
  AudioBuffer b;
  std::string error;
  if (!ReadAudioFile(argv[1], a, error) || !ReadAudioFile(argv[2], b, error))
  {
    std::fprintf(stderr, "wavcompare: %s\n", error.c_str());
    return 2;
  }
  if (a.sampleRate != b.sampleRate || a.NumChannels() != b.NumChannels() || a.NumFrames() != b.NumFrames())
  {
    std::printf("DIFFERENT: %d Hz, %d channel(s), %zu frames against %d Hz, %d channel(s), %zu frames\n", a.sampleRate,
                a.NumChannels(), a.NumFrames(), b.sampleRate, b.NumChannels(), b.NumFrames());
    return 1;
  }
  for (std::size_t c = 0; c < a.channels.size(); ++c)
    for (std::size_t i = 0; i < a.NumFrames(); ++i)
      if (std::memcmp(&a.channels[c][i], &b.channels[c][i], sizeof(double)) != 0)
      {
        std::printf("DIFFERENT: channel %zu, frame %zu: %.17g against %.17g\n", c, i, a.channels[c][i], b.channels[c][i]);
        return 1;
      }
  std::printf("identical: %zu frames x %d channel(s)\n", a.NumFrames(), a.NumChannels());
  return 0;
}
