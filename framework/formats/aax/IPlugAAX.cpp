/*
 * Connects an AAX host to a framework plug-in that is itself the effect-parameters object.
 * Construction sizes one 64-bit buffer per channel, at least one on each side and each
 * kMaxSliceFrames long, and points the channel pointer arrays into them. RenderAudio then reuses
 * those buffers for every slice. EffectInit resets the parameters on its first call, and on every
 * call sets rate and block size and resets the plug-in. GetChunkSize captures the state that a
 * later GetChunk copies out, while SetChunk restores unframed state straight from the host's
 * bytes.
 */
#include "framework/formats/aax/IPlugAAX.h"

#include <algorithm>
#include <climits>
#include <cstring>

IPlugAAX::IPlugAAX(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
{
  // At least one channel per side, so the pointer arrays are never empty, even for a plug-in with
  // no inputs; for example, 2 outputs give 2 × 8192 doubles.
  const auto nIn = static_cast<std::size_t>(std::max(MaxNChannels(kInput), 1));
  const auto nOut = static_cast<std::size_t>(std::max(MaxNChannels(kOutput), 1));
  mInputBuffers.assign(nIn * kMaxSliceFrames, 0.0);
  mOutputBuffers.assign(nOut * kMaxSliceFrames, 0.0);
  mInputPointers.assign(nIn, nullptr);
  mOutputPointers.assign(nOut, nullptr);
  // Channel c starts at c × kMaxSliceFrames, so channel 1 begins at element 8192; nothing here
  // resizes the vectors afterwards, which keeps these pointers valid.
  for (std::size_t c = 0; c < nIn; ++c)
    mInputPointers[c] = mInputBuffers.data() + c * kMaxSliceFrames;
  for (std::size_t c = 0; c < nOut; ++c)
    mOutputPointers[c] = mOutputBuffers.data() + c * kMaxSliceFrames;
}

IPlugAAX::~IPlugAAX() = default;

AAX_IACFUnknown* IPlugAAX::Create()
{
  // The host may not be C++: a construction that throws is reported as no instance.
  try
  {
    const InstanceInfo info;
    IPlugAAX* plug = MakePlug(info);
    // The cast picks the effect-parameters base out of the three bases, so the host gets that
    // base's address rather than the IPlugAAX address.
    return plug ? static_cast<AAX_IEffectParameters*>(plug) : nullptr;
  }
  catch (...)
  {
    return nullptr;
  }
}

AAX_Result IPlugAAX::EffectInit(double sampleRate, std::int32_t maxBlockFrames)
{
  // The negated range test also refuses NaN, since every comparison with NaN is false; 44100 with
  // 512 frames passes, while a rate of 0 or a block of 0 frames changes nothing.
  if (!(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate) || maxBlockFrames < 1)
    return AAX_ERROR_INVALID_ARGUMENT;
  // The first initialisation hands every parameter's starting value to the plug-in.
  if (!mHasInitialised)
  {
    mHasInitialised = true;
    OnParamReset(kReset);
  }
  // Rate and block size are set before OnReset, so the plug-in's reset sees the new values.
  SetSampleRate(sampleRate);
  SetBlockSize(maxBlockFrames);
  OnReset();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetStemFormats(AAX_EStemFormat input, AAX_EStemFormat output)
{
  // The low 16 bits give the count: AAX_eStemFormat_Stereo, 0x00010002, gives 2.
  const int nIn = AAX_STEM_FORMAT_CHANNEL_COUNT(input);
  const int nOut = AAX_STEM_FORMAT_CHANNEL_COUNT(output);
  // None carries a channel count of 0, so it is refused by name before LegalIO is asked.
  if (input == AAX_eStemFormat_None || output == AAX_eStemFormat_None || !LegalIO(nIn, nOut))
    return AAX_ERROR_INVALID_ARGUMENT;
  SetChannelConnections(kInput, nIn);
  SetChannelConnections(kOutput, nOut);
  return AAX_SUCCESS;
}

// The host's samples are copied into the wrapper's own 64-bit buffers, so a plug-in that works in
// place on its inputs never writes into buffers the host still owns; missing input buffers read as
// silence.
void IPlugAAX::RenderAudio(const float* const* inputs, float* const* outputs, std::int32_t nFrames)
{
  const int nIn = NChannelsConnected(kInput);
  const int nOut = NChannelsConnected(kOutput);
  // A 20000-frame block runs as slices of 8192, 8192 and 3616 frames; offset indexes the host's
  // buffers, while the wrapper's buffers restart at 0 for each slice.
  for (int offset = 0; offset < nFrames; offset += kMaxSliceFrames)
  {
    const int n = std::min(kMaxSliceFrames, nFrames - offset);
    for (int c = 0; c < nIn; ++c)
    {
      double* buffer = mInputPointers[static_cast<std::size_t>(c)];
      // A null inputs array or a null channel pointer reads as silence for this slice.
      const float* source = inputs && inputs[c] ? inputs[c] + offset : nullptr;
      if (source)
        std::copy(source, source + n, buffer);
      else
        std::fill(buffer, buffer + n, 0.0);
    }

    ProcessBlock(mInputPointers.data(), mOutputPointers.data(), n);

    for (int c = 0; c < nOut; ++c)
    {
      // Output channels the host gives no buffer for are computed and then dropped.
      if (!outputs || !outputs[c])
        continue;
      const double* result = mOutputPointers[static_cast<std::size_t>(c)];
      float* destination = outputs[c] + offset;
      // Each double is narrowed to float by the cast, with no clipping.
      for (int i = 0; i < n; ++i)
        destination[i] = static_cast<float>(result[i]);
    }
  }
}

AAX_Result IPlugAAX::GetNumberOfParameters(std::int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = NParams();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetParameterNormalizedValue(std::int32_t paramIdx, double* value) const
{
  const IParam* param = GetParam(paramIdx);
  // The null out-pointer is tested before the index, so a null value with a bad index gives
  // AAX_ERROR_NULL_OBJECT.
  if (!value)
    return AAX_ERROR_NULL_OBJECT;
  if (!param)
    return AAX_ERROR_INVALID_ARGUMENT;
  *value = param->GetNormalized();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetParameterNormalizedValue(std::int32_t paramIdx, double value)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return AAX_ERROR_INVALID_ARGUMENT;
  param->SetNormalized(value);
  // The plug-in hears the change with kHost as its source, as for VST2 automation.
  OnParamChange(paramIdx, kHost, -1);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(std::uint32_t* size)
{
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  // Kept until the next capture: the host fetches it with GetChunk.
  mChunkForHost.Clear();
  // The state is stored with no version header, unlike the VST2 chunk.
  SerializeState(mChunkForHost);
  *size = static_cast<std::uint32_t>(mChunkForHost.Size());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(void* data, std::uint32_t size)
{
  if (!data)
    return AAX_ERROR_NULL_OBJECT;
  const auto captured = static_cast<std::uint32_t>(mChunkForHost.Size());
  // A buffer smaller than the last capture is refused rather than cut short; a larger one receives
  // only the captured bytes.
  if (size < captured)
    return AAX_ERROR_INVALID_ARGUMENT;
  // An empty capture copies nothing and still succeeds.
  if (captured > 0)
    std::memcpy(data, mChunkForHost.GetData(), captured);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(const void* data, std::uint32_t size)
{
  if (!data)
    return AAX_ERROR_NULL_OBJECT;
  // The upper bound keeps the int cast for PutBytes from wrapping, and an empty chunk is refused.
  if (size == 0 || size > static_cast<std::uint32_t>(INT_MAX))
    return AAX_ERROR_INVALID_ARGUMENT;
  IByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  // Reading starts at 0 because AAX chunks carry no version header.
  UnserializeState(chunk, 0);
  return AAX_SUCCESS;
}
