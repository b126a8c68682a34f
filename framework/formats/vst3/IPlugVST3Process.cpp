#include "framework/formats/vst3/IPlugVST3.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Parameter changes act at their sample offsets: the block is processed in segments between the
// offsets at which changes fall, and each change is applied between its segments. Points are
// steps, so a change at offset k gives exactly the output of the block split at k with the change
// between the halves. Offsets outside the block are clamped to it; a change at the block's end
// acts from the next block on.
//
// The host's queues are read afresh for every segment rather than gathered, so that nothing is
// allocated: a block has few changes.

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

int IPlugVST3::NextParamChangeOffset(IParameterChanges* changes, int from, int nFrames)
{
  int next = nFrames;
  const int32 nQueues = CountOf(changes);
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    const int32 nPoints = PointCountOf(queue);
    for (int32 p = 0; p < nPoints; ++p)
    {
      int32 offset = 0;
      ParamValue value = 0.0;
      if (queue->getPoint(p, offset, value) != kResultOk)
        continue;
      const int clamped = ClampedOffset(offset, nFrames);
      if (clamped > from && clamped < next)
        next = clamped;
    }
  }
  return next;
}

void IPlugVST3::ApplyParamChangesAt(IParameterChanges* changes, int offset, int nFrames)
{
  const int32 nQueues = CountOf(changes);
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (!queue)
      continue;
    const ParamID id = queue->getParameterId();
    IParam* param = ParamFromId(id);
    if (!param)
      continue;
    const int32 nPoints = PointCountOf(queue);
    for (int32 p = 0; p < nPoints; ++p)
    {
      int32 pointOffset = 0;
      ParamValue value = 0.0;
      if (queue->getPoint(p, pointOffset, value) != kResultOk || ClampedOffset(pointOffset, nFrames) != offset ||
          !std::isfinite(value))
        continue;
      param->SetNormalized(std::clamp(value, 0.0, 1.0));
      OnParamChange(static_cast<int>(id), kHost, offset);
    }
  }
}

// The host's samples are copied into the wrapper's own 64-bit buffers before ProcessBlock: the
// plug-in works in place on its inputs, and the host's input buffers are the host's. Channels the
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

  for (int start = offset; start < offset + nFrames; start += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, offset + nFrames - start);
    for (int c = 0; c < nChannels; ++c)
    {
      double* buffer = mInputPointers[c];
      const bool flaggedSilent = in && ((in->silenceFlags >> c) & 1) != 0;
      const Sample* source = c < nInChannels && !flaggedSilent && inBuffers[c] ? inBuffers[c] + start : nullptr;
      if (source)
        std::copy(source, source + n, buffer);
      else
        std::fill(buffer, buffer + n, 0.0);
    }

    ProcessBlock(mInputPointers, mOutputPointers, n);

    for (int c = 0; c < nOutChannels; ++c)
    {
      Sample* destination = outBuffers[c] ? outBuffers[c] + start : nullptr;
      if (!destination)
        continue;
      if (c < nChannels)
      {
        const double* result = mOutputPointers[c];
        for (int i = 0; i < n; ++i)
          destination[i] = static_cast<Sample>(result[i]);
      }
      else
        std::fill(destination, destination + n, Sample(0));
    }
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
  // The plug-in's processing is designed by a reset: a host that processes before activating gets
  // its first reset here.
  if (!mHasReset)
    ResetProcessing();
  const int nFrames = data.numSamples;
  IParameterChanges* changes = data.inputParameterChanges;

  ApplyParamChangesAt(changes, 0, nFrames);
  for (int position = 0; position < nFrames;)
  {
    const int next = NextParamChangeOffset(changes, position, nFrames);
    if (data.symbolicSampleSize == kSample32)
      ProcessSegment<Sample32>(data, position, next - position);
    else
      ProcessSegment<Sample64>(data, position, next - position);
    ApplyParamChangesAt(changes, next, nFrames);
    position = next;
  }

  if (data.symbolicSampleSize == kSample32)
    SetOutputSilenceFlags<Sample32>(data);
  else
    SetOutputSilenceFlags<Sample64>(data);
  return kResultOk;
}
