/*
 * Renders an audio file through a plug-in. All options are parsed and range-checked and an
 * optional state file is read before the input file is read or the module loaded. RenderThrough
 * then fills the output buffer from one fresh instance. The instance lives in an inner scope, so
 * it is destroyed while the module is still loaded and before the output is written. Finally the
 * settings used and the levels of both files are printed.
 */
#include "tools/audio/AudioFile.h"
#include "tools/audio/AudioLevels.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst3host/Vst3Module.h"
#include "tools/vst3host/Vst3Renderer.h"
#include "tools/vst3host/app/Commands.h"

#include <cstdio>

namespace
{
// Hosts use far smaller blocks; the limit keeps the host buffers of a mistyped value in memory.
constexpr int kMaxBlockFrames = 1 << 20;
// Bounds for an explicit --rate only. Without the option the rate stays at its 0.0 default and is
// passed to RenderThrough as is.
constexpr double kMinRate = 1.0;
constexpr double kMaxRate = 1.0e7;
} // namespace

int RunRender(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  if (!line.Parse(args, {"rate", "block", "precision", "format", "state"}, {}, error))
    return Fail(error);
  if (line.Positional().size() != 3)
    return Fail("render takes a module, an input file and an output file");
  const std::string& outputPath = line.Positional()[2];

  Vst3RenderSettings settings;
  int precision = 32;
  ESampleFormat format = ESampleFormat::kFloat32;
  if (!line.DoubleValue("rate", 0.0, settings.sampleRate, error) || !line.IntValue("block", 512, settings.blockFrames, error) ||
      !line.IntValue("precision", 32, precision, error))
    return Fail(error);
  if (precision != 32 && precision != 64)
    return Fail("--precision is 32 or 64");
  if (!ParseSampleFormat(line.Value("format", "f32"), format))
    return Fail("--format is f32, f64, s16 or s24");
  if (settings.blockFrames < 1 || settings.blockFrames > kMaxBlockFrames)
    return Fail("--block is 1 to " + std::to_string(kMaxBlockFrames) + " frames");
  // Written as a negated in-range test so that a NaN rate, which fails both comparisons, is
  // refused as well.
  if (line.Has("rate") && !(settings.sampleRate >= kMinRate && settings.sampleRate <= kMaxRate))
    return Fail("--rate is 1 to 10000000 Hz");
  // For example, --precision 64 sets double precision, and the default 32 leaves single precision.
  settings.doublePrecision = precision == 64;
  if (line.Has("state") && !ReadStateFile(line.Value("state"), settings.state, error))
    return Fail(error);

  AudioBuffer input;
  if (!ReadAudioFile(line.Positional()[1], input, error))
    return Fail(error);
  const std::unique_ptr<Vst3Module> module = Vst3Module::Load(line.Positional()[0], error);
  if (!module)
    return Fail(error);
  AudioBuffer output;
  {
    const std::unique_ptr<PluginInstance> plugin = PluginInstance::Create(module->Factory(), error);
    if (!plugin)
      return Fail(error);
    if (!RenderThrough(*plugin, input, settings, output, error))
      return Fail(error);
  }
  if (!WriteAudioFile(outputPath, output, format, error))
    return Fail(error);

  // The run is labelled by whether the state vector is empty, which is the case only when no
  // --state was given or the file held no bytes.
  std::printf("%s: %d Hz, %d channel(s), blocks of %d, %d-bit processing -> %s\n",
              settings.state.empty() ? "default state" : "state loaded", output.sampleRate, output.NumChannels(),
              settings.blockFrames, precision, outputPath.c_str());
  PrintLevels("input", input);
  PrintLevels("output", output);
  return 0;
}
