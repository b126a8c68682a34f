#include "framework/formats/vst2/IPlugVST2.h"

#include <algorithm>

namespace
{
IPlugVST2* PlugOf(AEffect* effect)
{
  return effect ? static_cast<IPlugVST2*>(effect->object) : nullptr;
}
} // namespace

// The host's samples are copied into the wrapper's own 64-bit buffers before ProcessBlock, so a
// plug-in that works in place on its inputs never writes into buffers the host still owns, and
// inputs the host has not connected read as silence. Outputs the host has not connected are
// written as silence in the replacing calls.
template <typename Sample>
void IPlugVST2::ProcessHostBlock(Sample** inputs, Sample** outputs, int nFrames, bool accumulate)
{
  // The plug-in's processing is designed by a reset: a host that processes before any resume, rate
  // or block size gets its first reset here.
  if (!mHasReset)
    ResetProcessing();
  const int nIn = mAEffect.numInputs;
  const int nOut = mAEffect.numOutputs;
  const int nInConnected = NChannelsConnected(kInput);
  const int nOutConnected = NChannelsConnected(kOutput);

  for (int offset = 0; offset < nFrames; offset += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, nFrames - offset);
    for (int c = 0; c < nIn; ++c)
    {
      double* buffer = mInputBuffers.get() + static_cast<std::size_t>(c) * kMaxSliceFrames;
      mInputPointers[static_cast<std::size_t>(c)] = buffer;
      const Sample* source = c < nInConnected && inputs && inputs[c] ? inputs[c] + offset : nullptr;
      if (source)
        std::copy(source, source + n, buffer);
      else
        std::fill(buffer, buffer + n, 0.0);
    }
    for (int c = 0; c < nOut; ++c)
      mOutputPointers[static_cast<std::size_t>(c)] = mOutputBuffers.get() + static_cast<std::size_t>(c) * kMaxSliceFrames;

    ProcessBlock(mInputPointers.data(), mOutputPointers.data(), n);

    for (int c = 0; c < nOut; ++c)
    {
      if (!outputs || !outputs[c])
        continue;
      Sample* destination = outputs[c] + offset;
      const double* result = mOutputBuffers.get() + static_cast<std::size_t>(c) * kMaxSliceFrames;
      if (c >= nOutConnected)
      {
        if (!accumulate)
          std::fill(destination, destination + n, Sample(0));
      }
      else if (accumulate)
      {
        for (int i = 0; i < n; ++i)
          destination[i] += static_cast<Sample>(result[i]);
      }
      else
      {
        for (int i = 0; i < n; ++i)
          destination[i] = static_cast<Sample>(result[i]);
      }
    }
  }
}

void IPlugVST2::VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessHostBlock(inputs, outputs, nFrames, true);
}

void IPlugVST2::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessHostBlock(inputs, outputs, nFrames, false);
}

void IPlugVST2::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 nFrames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessHostBlock(inputs, outputs, nFrames, false);
}
