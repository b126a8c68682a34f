// Renders a generated bass line through the channel strip with a few settings and prints, for each,
// the input and output peak and RMS. Writes one WAV file per setting into the folder it is given.

#include "dsp/ChannelStrip.h"
#include "math/LevelMath.h"
#include "plugin/EngineParameters.h"
#include "tools/audio/AudioFile.h"
#include "tools/audio/BassLine.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 512-frame blocks, the 4-second input at 48 kHz is 192000 frames, exactly 375 blocks.
constexpr int kSampleRate = 48000;
constexpr int kBlockFrames = 512;

// A named setting: configure runs on a fresh strip after the engine defaults are applied and
// before Reset.
struct Scenario
{
  const char* name;
  std::function<void(ChannelStrip&)> configure;
};

struct Levels
{
  double peak = 0.0;
  double rms = 0.0;
};

// Peak is the largest absolute sample. RMS is the square root of the mean square, or 0 for an
// empty signal.
Levels Measure(const std::vector<double>& signal)
{
  Levels levels;
  double sum = 0.0;
  for (double sample : signal)
  {
    levels.peak = std::fmax(levels.peak, std::fabs(sample));
    sum += sample * sample;
  }
  levels.rms = signal.empty() ? 0.0 : std::sqrt(sum / signal.size());
  return levels;
}

// Silence maps to -INFINITY, which printf shows as -inf; the dB conversion is only called for
// positive input.
double ToDb(double linear)
{
  return linear > 0.0 ? LinearToDb(linear) : -INFINITY;
}

} // namespace

int main(int argc, char** argv)
{
  // The output folder defaults to the current one; each file is named after its scenario.
  const std::string outFolder = argc > 1 ? argv[1] : ".";
  const std::vector<double> input = SynthesiseBassLine(kSampleRate, 4.0);
  const Levels inputLevels = Measure(input);

  const std::vector<Scenario> scenarios = {
    {"clean", [](ChannelStrip&) {}},
    {"drive", [](ChannelStrip& s) { s.SetDriveEnabled(true); s.SetDriveLevel(0.6); }},
    {"bass-boost", [](ChannelStrip& s) { s.SetBassBoost(true); }},
    {"transient", [](ChannelStrip& s) { s.SetTransientEnabled(true); }},
    {"equaliser", [](ChannelStrip& s) { s.SetEqEnabled(true); s.SetEqLowGain(6.0); s.SetEqMidGain(-4.0); s.SetEqHighGain(3.0); }},
    {"compressor", [](ChannelStrip& s) { s.SetCompEnabled(true); s.SetCompThreshold(0.6); s.SetCompRatio(0.5); s.SetCompOutGain(6.0); }},
    {"everything", [](ChannelStrip& s) {
       s.SetInputGain(DbToLinear(3.0)); s.SetDriveEnabled(true); s.SetBassBoost(true); s.SetTransientEnabled(true);
       s.SetEqEnabled(true); s.SetEqLowGain(4.0); s.SetCompEnabled(true); s.SetCompRatio(0.3); }},
  };

  std::printf("%-12s %10s %10s %10s %10s\n", "setting", "in peak", "in RMS", "out peak", "out RMS");
  bool written = true;
  for (const Scenario& scenario : scenarios)
  {
    // A fresh strip per scenario, so no state carries over between settings; the settings go in
    // before Reset sets the rate.
    auto strip = std::make_unique<ChannelStrip>();
    ApplyParameterDefaultsToEngine(*strip);
    scenario.configure(*strip);
    strip->Reset(kSampleRate);

    std::vector<double> left = input;
    std::vector<double> right = input;
    for (std::size_t offset = 0; offset < left.size(); offset += kBlockFrames)
    {
      // The last block takes whatever remains, so any input length works.
      const int frames = static_cast<int>(std::min<std::size_t>(kBlockFrames, left.size() - offset));
      double* channels[2] = {left.data() + offset, right.data() + offset};
      // Processing is in place: left and right are copies of the input, overwritten block by
      // block.
      strip->SetNumChannels(2);
      strip->Process(channels, frames);
    }
    // Only the left channel is measured; both channels start as the same input.
    const Levels out = Measure(left);
    std::printf("%-12s %7.2f dB %7.2f dB %7.2f dB %7.2f dB\n", scenario.name, ToDb(inputLevels.peak),
                ToDb(inputLevels.rms), ToDb(out.peak), ToDb(out.rms));
    AudioBuffer audio;
    audio.sampleRate = kSampleRate;
    audio.channels = {left, right};
    std::string error;
    // &= keeps writing the remaining files after a failure and reports one error at the end; each
    // file's own message is discarded.
    written &= WriteAudioFile(outFolder + "/" + scenario.name + ".wav", audio, ESampleFormat::kFloat32, error);
  }
  if (!written)
  {
    std::fprintf(stderr, "could not write the WAV files into %s\n", outFolder.c_str());
    return 1;
  }
  return 0;
}
