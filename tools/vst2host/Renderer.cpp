/*
 * Runs a whole buffer through an effect offline. RenderThrough checks the input, prepares the
 * effect for the input's channel count, loads a program file or selects a program, sizes the
 * output, and brackets processing with Resume and Suspend. ProcessAll then feeds the effect block
 * by block in float or double, through scratch buffers wide enough for every channel pointer the
 * effect record declares.
 */
#include "tools/vst2host/Renderer.h"

#include "tools/vst2host/HostProgramFile.h"

#include <algorithm>
#include <vector>

namespace
{
// Copies each block into the host buffers, calls the effect and copies its outputs back. The effect
// always gets as many channel pointers as its record declares: channels the host does not connect
// read silence and are written into scratch buffers.
template <typename Sample>
void ProcessAll(EffectInstance& effect, const AudioBuffer& input, AudioBuffer& output, int blockFrames)
{
  const std::size_t nIn = input.channels.size();
  const std::size_t nOut = output.channels.size();
  // The pointer count is the larger of the host's channels and the record's, e.g. a mono input
  // into a stereo effect gets two input pointers.
  const auto nInPointers = std::max(nIn, static_cast<std::size_t>(std::max(effect.Effect().numInputs, 0)));
  const auto nOutPointers = std::max(nOut, static_cast<std::size_t>(std::max(effect.Effect().numOutputs, 0)));
  const auto block = static_cast<std::size_t>(blockFrames);
  // Input scratch is zeroed once; only connected channels are overwritten later, so the others
  // stay silent.
  std::vector<std::vector<Sample>> inBuffers(nInPointers, std::vector<Sample>(block, Sample(0)));
  std::vector<std::vector<Sample>> outBuffers(nOutPointers, std::vector<Sample>(block));
  std::vector<Sample*> inPointers;
  std::vector<Sample*> outPointers;
  for (auto& buffer : inBuffers)
    inPointers.push_back(buffer.data());
  for (auto& buffer : outBuffers)
    outPointers.push_back(buffer.data());

  const std::size_t frames = input.NumFrames();
  // The last block may be short, e.g. 1000 frames in blocks of 512 run as 512 then 488.
  for (std::size_t offset = 0; offset < frames; offset += block)
  {
    const std::size_t n = std::min(block, frames - offset);
    for (std::size_t c = 0; c < nIn; ++c)
      for (std::size_t i = 0; i < n; ++i)
        inBuffers[c][i] = static_cast<Sample>(input.channels[c][offset + i]);
    // Outputs are cleared each block so a channel the effect leaves alone comes out as silence.
    for (auto& buffer : outBuffers)
      std::fill(buffer.begin(), buffer.end(), Sample(0));
    effect.Process(inPointers.data(), outPointers.data(), static_cast<int>(n));
    // Only the host's channels are copied back; scratch outputs beyond them are dropped.
    for (std::size_t c = 0; c < nOut; ++c)
      std::copy(outBuffers[c].begin(), outBuffers[c].begin() + static_cast<std::ptrdiff_t>(n),
                output.channels[c].begin() + static_cast<std::ptrdiff_t>(offset));
  }
}
} // namespace

bool RenderThrough(EffectInstance& effect, const AudioBuffer& input, const RenderSettings& settings, AudioBuffer& output,
                   std::string& error)
{
  if (input.NumChannels() < 1 || input.NumChannels() > 2)
  {
    error = "the input must have one or two channels";
    return false;
  }
  // A negative program means none is selected; only too large an index is refused.
  if (settings.program >= effect.NumPrograms())
  {
    error = "the effect has programs 0 to " + std::to_string(effect.NumPrograms() - 1);
    return false;
  }

  ProcessSetup setup;
  // A non-positive rate in settings falls back to the input's rate.
  setup.sampleRate = settings.sampleRate > 0.0 ? settings.sampleRate : input.sampleRate;
  setup.maxBlockFrames = settings.blockFrames;
  setup.doublePrecision = settings.doublePrecision;
  setup.numInputs = input.NumChannels();
  // The output has as many channels as the input.
  setup.numOutputs = input.NumChannels();
  if (!effect.Prepare(setup, error))
    return false;
  // A program file takes precedence over a program index.
  if (!settings.programFile.empty())
  {
    if (!LoadProgramFile(effect, settings.programFile, error))
      return false;
  }
  else if (settings.program >= 0)
  {
    effect.SelectProgram(settings.program);
  }

  // The rate is truncated to an integer, e.g. 44100.0 gives 44100.
  output.sampleRate = static_cast<int>(setup.sampleRate);
  output.channels.assign(static_cast<std::size_t>(setup.numOutputs), std::vector<double>(input.NumFrames(), 0.0));
  // Processing runs between Resume and Suspend, so the effect is suspended again when rendering
  // returns.
  effect.Resume();
  if (settings.doublePrecision)
    ProcessAll<double>(effect, input, output, settings.blockFrames);
  else
    ProcessAll<float>(effect, input, output, settings.blockFrames);
  effect.Suspend();
  return true;
}
