#include "framework/formats/vst3/IPlugVST3.h"

#include "framework/core/InPlaceProcessing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Parameter changes act at their sample offsets: the block is processed in segments between the
// offsets at which changes fall, and each change is applied between its segments. Points are
// steps, so a change at offset k gives exactly the output of the block split at k with the change
// between the halves. Offsets outside the block are clamped to it; a change at the block's end
// acts from the next block on.
//
// The host's queues are read afresh at every segment boundary rather than gathered, so that
// nothing is allocated: a block has few changes. One pass over them applies the changes at a
// boundary and finds the next boundary.

namespace
{
int ClampedOffset(int32 offset, int nFrames)
{
  return std::clamp<int32>(offset, 0, nFrames);
}

int32 CountOf(IParameterChanges* changes)
{
  return changes ? std::max<int32>(changes->getParameterCount(), 0) : 0;
}

int32 PointCountOf(IParamValueQueue* queue)
{
  return queue ? std::max<int32>(queue->getPointCount(), 0) : 0;
}
} // namespace

int IPlugVST3::ApplyParamChangesAt(IParameterChanges* changes, int offset, int nFrames)
{
  int next = nFrames;
  const int32 nQueues = CountOf(changes);
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (!queue)
      continue;
    const ParamID id = queue->getParameterId();
    IParam* param = ParamFromId(id);
    const int32 nPoints = PointCountOf(queue);
    for (int32 p = 0; p < nPoints; ++p)
    {
      int32 pointOffset = 0;
      ParamValue value = 0.0;
      if (queue->getPoint(p, pointOffset, value) != kResultOk)
        continue;
      const int clamped = ClampedOffset(pointOffset, nFrames);
      // Every readable point ends a segment, whether or not it can be applied.
      if (clamped > offset && clamped < next)
        next = clamped;
      if (clamped != offset || !param || !std::isfinite(value))
        continue;
      param->SetNormalized(std::clamp(value, 0.0, 1.0));
      OnParamChange(static_cast<int>(id), kHost, offset);
    }
  }
  return next;
}

// ProcessBlock works in place (its outputs are its inputs), so the host's input buffers, which the
// plug-in may only read, are never handed to it: the host's samples go either straight into the
// host's 64-bit output buffers, when those can carry the block (see CanProcessInOutputs), or into
// the wrapper's own 64-bit buffers, converting 32-bit samples on the way in and out. Channels the
// host does not pass, or marks silent, read as silence; output channels beyond the bus's are
// written as silence.
template <typename Sample>
void IPlugVST3::ProcessSegment(ProcessData& data, int offset, int nFrames)
{
  const int nChannels = std::min(NChannelsConnected(::kOutput), 2);
  const AudioBusBuffers* in = data.numInputs > 0 ? data.inputs : nullptr;
  AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
  Sample** inBuffers = nullptr;
  Sample** outBuffers = nullptr;
  if constexpr (sizeof(Sample) == sizeof(float))
  {
    inBuffers = in ? in->channelBuffers32 : nullptr;
    outBuffers = out ? out->channelBuffers32 : nullptr;
  }
  else
  {
    inBuffers = in ? in->channelBuffers64 : nullptr;
    outBuffers = out ? out->channelBuffers64 : nullptr;
  }
  const int nInChannels = in && inBuffers ? std::max(in->numChannels, 0) : 0;
  const int nOutChannels = out && outBuffers ? std::max(out->numChannels, 0) : 0;
  // Only the channels that are read count as inputs, silent ones are not.
  std::uint64_t readInputs = 0;
  for (int c = 0; c < std::min(nInChannels, nChannels); ++c)
    if (((in->silenceFlags >> c) & 1) == 0 && inBuffers[c])
      readInputs |= std::uint64_t{1} << c;

  if constexpr (sizeof(Sample) == sizeof(double))
  {
    double* readBuffers[2] = {(readInputs & 1) ? inBuffers[0] : nullptr, (readInputs & 2) ? inBuffers[1] : nullptr};
    if (nOutChannels >= nChannels && CanProcessInOutputs(readBuffers, 2, outBuffers, nOutChannels, data.numSamples))
    {
      ProcessSegmentInOutputs(readBuffers, outBuffers, nOutChannels, nChannels, offset, nFrames);
      return;
    }
  }

  for (int start = offset; start < offset + nFrames; start += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, offset + nFrames - start);
    for (int c = 0; c < nChannels; ++c)
    {
      double* buffer = mChannelPointers[c];
      const Sample* source = ((readInputs >> c) & 1) != 0 ? inBuffers[c] + start : nullptr;
      if (source)
        std::copy(source, source + n, buffer);
      else
        std::fill(buffer, buffer + n, 0.0);
    }

    ProcessBlock(mChannelPointers, mChannelPointers, n);

    for (int c = 0; c < nOutChannels; ++c)
    {
      Sample* destination = outBuffers[c] ? outBuffers[c] + start : nullptr;
      if (!destination)
        continue;
      if (c < nChannels)
      {
        const double* result = mChannelPointers[c];
        for (int i = 0; i < n; ++i)
          destination[i] = static_cast<Sample>(result[i]);
      }
      else
        std::fill(destination, destination + n, Sample(0));
    }
  }
}

// The same steps as through the wrapper's buffers, on the host's outputs: the inputs (or silence)
// into the outputs, ProcessBlock there, silence into the outputs beyond the processed channels. An
// output that is its own input is already in place. Channels the plug-in does not process keep the
// wrapper's buffers, so ProcessBlock always sees two valid channels.
void IPlugVST3::ProcessSegmentInOutputs(double* const* readBuffers, double* const* outBuffers, int nOutChannels,
                                        int nChannels, int offset, int nFrames)
{
  for (int start = offset; start < offset + nFrames; start += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, offset + nFrames - start);
    double* channels[2] = {mChannelPointers[0], mChannelPointers[1]};
    for (int c = 0; c < nChannels; ++c)
    {
      double* destination = outBuffers[c] + start;
      channels[c] = destination;
      const double* source = readBuffers[c] ? readBuffers[c] + start : nullptr;
      if (!source)
        std::fill(destination, destination + n, 0.0);
      else if (source != destination)
        std::copy(source, source + n, destination);
    }

    ProcessBlock(channels, channels, n);

    for (int c = nChannels; c < nOutChannels; ++c)
      std::fill_n(outBuffers[c] + start, n, 0.0);
  }
}

// An output channel that holds only zeros is marked silent, so that hosts may skip it.
template <typename Sample>
void IPlugVST3::SetOutputSilenceFlags(ProcessData& data)
{
  AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
  if (!out)
    return;
  Sample** buffers = nullptr;
  if constexpr (sizeof(Sample) == sizeof(float))
    buffers = out->channelBuffers32;
  else
    buffers = out->channelBuffers64;
  out->silenceFlags = 0;
  if (!buffers)
    return;
  const int nChannels = std::min(std::max(out->numChannels, 0), 64);
  for (int c = 0; c < nChannels; ++c)
  {
    const Sample* channel = buffers[c];
    if (channel && std::all_of(channel, channel + data.numSamples, [](Sample s) { return s == Sample(0); }))
      out->silenceFlags |= uint64{1} << c;
  }
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  if (data.numSamples < 0 || (data.symbolicSampleSize != kSample32 && data.symbolicSampleSize != kSample64))
    return kInvalidArgument;
  const int nFrames = data.numSamples;
  IParameterChanges* changes = data.inputParameterChanges;

  int next = ApplyParamChangesAt(changes, 0, nFrames);
  for (int position = 0; position < nFrames;)
  {
    if (data.symbolicSampleSize == kSample32)
      ProcessSegment<Sample32>(data, position, next - position);
    else
      ProcessSegment<Sample64>(data, position, next - position);
    position = next;
    next = ApplyParamChangesAt(changes, position, nFrames);
  }

  if (data.symbolicSampleSize == kSample32)
    SetOutputSilenceFlags<Sample32>(data);
  else
    SetOutputSilenceFlags<Sample64>(data);
  return kResultOk;
}
