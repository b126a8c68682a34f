#include "framework/formats/vst2/IPlugVST2.h"

#include "framework/core/InPlaceProcessing.h"

#include <algorithm>
#include <type_traits>

namespace
{
IPlugVST2* PlugOf(AEffect* effect)
{
  return effect ? static_cast<IPlugVST2*>(effect->object) : nullptr;
}
} // namespace

// ProcessBlock works in place (its outputs are its inputs), so the host's input buffers, which the
// plug-in may only read, are never handed to it: the host's samples go either straight into the
// host's 64-bit output buffers, when those can carry the block (see CanProcessInOutputs), or into
// the wrapper's own 64-bit buffers, converting 32-bit samples on the way in and out. Either way
// each sample is copied once in and, from the wrapper's buffers, once out. Inputs the host has not
// connected read as silence; outputs it has not connected are written as silence in the
// replacing calls.
template <typename Sample>
void IPlugVST2::ProcessHostBlock(Sample** inputs, Sample** outputs, int nFrames, bool accumulate)
{
  if (nFrames <= 0)
    return;
  const int nIn = mAEffect.numInputs;
  const int nOut = mAEffect.numOutputs;
  const int nInConnected = std::min(NChannelsConnected(kInput), nIn);
  const int nOutConnected = NChannelsConnected(kOutput);

  if constexpr (std::is_same_v<Sample, double>)
  {
    if (!accumulate && nIn == nOut && CanProcessInOutputs(inputs, nInConnected, outputs, nOut, nFrames))
    {
      ProcessInHostOutputs(inputs, outputs, nFrames, nInConnected, nOutConnected);
      return;
    }
  }

  for (int offset = 0; offset < nFrames; offset += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, nFrames - offset);
    for (int c = 0; c < nOut; ++c)
      mChannelPointers[static_cast<std::size_t>(c)] = ChannelBuffer(c);
    for (int c = 0; c < nIn; ++c)
    {
      double* buffer = ChannelBuffer(c);
      const Sample* source = c < nInConnected && inputs && inputs[c] ? inputs[c] + offset : nullptr;
      if (source)
        std::copy(source, source + n, buffer);
      else
        std::fill(buffer, buffer + n, 0.0);
    }
    for (int c = nIn; c < nOut; ++c)
      std::fill_n(ChannelBuffer(c), n, 0.0);

    ProcessBlock(mChannelPointers.data(), mChannelPointers.data(), n);

    for (int c = 0; c < nOut; ++c)
    {
      if (!outputs || !outputs[c])
        continue;
      Sample* destination = outputs[c] + offset;
      const double* result = ChannelBuffer(c);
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

// The same steps as through the wrapper's buffers, on the host's outputs: the inputs (or silence)
// into the outputs, ProcessBlock there, silence into the outputs not connected. An output that is
// its own input is already in place.
void IPlugVST2::ProcessInHostOutputs(double** inputs, double** outputs, int nFrames, int nInConnected, int nOutConnected)
{
  const int nOut = mAEffect.numOutputs;
  for (int offset = 0; offset < nFrames; offset += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, nFrames - offset);
    for (int c = 0; c < nOut; ++c)
    {
      double* destination = outputs[c] + offset;
      mChannelPointers[static_cast<std::size_t>(c)] = destination;
      const double* source = c < nInConnected && inputs && inputs[c] ? inputs[c] + offset : nullptr;
      if (!source)
        std::fill(destination, destination + n, 0.0);
      else if (source != destination)
        std::copy(source, source + n, destination);
    }

    ProcessBlock(mChannelPointers.data(), mChannelPointers.data(), n);

    for (int c = nOutConnected; c < nOut; ++c)
      std::fill_n(outputs[c] + offset, n, 0.0);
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
