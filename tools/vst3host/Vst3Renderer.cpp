/*
 * Renders a whole buffer through the plug-in. RenderThrough checks the input, builds the process
 * set-up, prepares the plug-in, loads any state, and hands the frames to ProcessAll in the chosen
 * precision. It then stops the plug-in whether or not processing failed. ReadStateFile reads a
 * state from disk, unwrapping an opaque-chunk program file.
 */
#include "tools/vst3host/Vst3Renderer.h"

#include "tools/vst2host/FileBytes.h"
#include "tools/vst2host/HostProgramFile.h"

#include <algorithm>

namespace
{
template <typename Sample>
bool ProcessAll(PluginInstance& plugin, const AudioBuffer& input, AudioBuffer& output, int blockFrames,
                std::string& error)
{
  // One block per channel is allocated once and reused for every block, and the pointer arrays
  // give Process one pointer per channel.
  const std::size_t nChannels = input.channels.size();
  const auto block = static_cast<std::size_t>(blockFrames);
  std::vector<std::vector<Sample>> inBuffers(nChannels, std::vector<Sample>(block));
  std::vector<std::vector<Sample>> outBuffers(nChannels, std::vector<Sample>(block));
  std::vector<Sample*> inPointers;
  std::vector<Sample*> outPointers;
  for (std::size_t c = 0; c < nChannels; ++c)
  {
    inPointers.push_back(inBuffers[c].data());
    outPointers.push_back(outBuffers[c].data());
  }
  const std::size_t frames = input.NumFrames();
  for (std::size_t offset = 0; offset < frames; offset += block)
  {
    // The last block is shorter: 1000 frames at 512 per block go as 512, then 488. An empty input
    // processes nothing.
    const std::size_t n = std::min(block, frames - offset);
    for (std::size_t c = 0; c < nChannels; ++c)
      for (std::size_t i = 0; i < n; ++i)
        inBuffers[c][i] = static_cast<Sample>(input.channels[c][offset + i]);
    if (plugin.Process(inPointers.data(), outPointers.data(), static_cast<int>(n)) != Steinberg::kResultOk)
    {
      error = "process failed at frame " + std::to_string(offset);
      return false;
    }
    // Only the n frames produced are copied, to the same offset in the output.
    for (std::size_t c = 0; c < nChannels; ++c)
      std::copy(outBuffers[c].begin(), outBuffers[c].begin() + static_cast<std::ptrdiff_t>(n),
                output.channels[c].begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return true;
}
} // namespace

bool RenderThrough(PluginInstance& plugin, const AudioBuffer& input, const Vst3RenderSettings& settings,
                   AudioBuffer& output, std::string& error)
{
  if (input.NumChannels() < 1 || input.NumChannels() > 2)
  {
    error = "the input must have one or two channels";
    return false;
  }
  if (settings.blockFrames < 1)
  {
    error = "the block size must be at least 1";
    return false;
  }
  Vst3ProcessSetup setup;
  // A settings rate of 0 or below falls back to the input's rate.
  setup.sampleRate = settings.sampleRate > 0.0 ? settings.sampleRate : input.sampleRate;
  setup.maxBlockFrames = settings.blockFrames;
  setup.doublePrecision = settings.doublePrecision;
  setup.channels = input.NumChannels();
  if (!plugin.Prepare(setup, error))
    return false;
  if (!settings.state.empty() && plugin.SetState(settings.state) != Steinberg::kResultOk)
  {
    error = "the plug-in refuses the state";
    return false;
  }
  // The rate is truncated to an integer, so 44100.5 becomes 44100.
  output.sampleRate = static_cast<int>(setup.sampleRate);
  // The output is sized and zeroed before processing, so a failure midway leaves the remaining
  // frames silent.
  output.channels.assign(static_cast<std::size_t>(setup.channels), std::vector<double>(input.NumFrames(), 0.0));
  const bool ok = settings.doublePrecision ? ProcessAll<double>(plugin, input, output, settings.blockFrames, error)
                                           : ProcessAll<float>(plugin, input, output, settings.blockFrames, error);
  plugin.Stop();
  return ok;
}

bool ReadStateFile(const std::string& path, std::vector<std::uint8_t>& state, std::string& error)
{
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, kMaxFxProgramBytes, error))
    return false;
  FxProgram program;
  std::string notAProgram;
  // A file that parses as a program but holds parameter values is refused. One that does not parse
  // is taken raw, and its parse reason is discarded.
  if (ParseFxProgram(bytes, program, notAProgram))
  {
    if (!program.opaqueChunk)
    {
      error = path + " holds parameter values, not a state";
      return false;
    }
    state = program.chunk;
    return true;
  }
  state = std::move(bytes);
  return true;
}
