#pragma once

#include "framework/core/IByteChunk.h"
#include "framework/core/IPlugAPIBase.h"
#include "framework/core/IPlugProcessor.h"
#include "framework/core/InstanceInfo.h"
#include "framework/formats/aax/AAX_CIPlugParameters.h"

#include <vector>

// The AAX format wrapper: the plug-in is its own effect-parameters object. The host's effect
// initialisation resets processing, its 32-bit blocks reach ProcessBlock as 64-bit buffers, its
// parameter calls go through the framework's parameters, and its state chunk is the plug-in's state
// without any framing.
//
// Threads: RenderAudio on the host's audio thread allocates nothing: the 64-bit buffers are made at
// construction and longer host blocks are cut into slices of kMaxSliceFrames. The rest runs on the
// host's main thread, parameter values on any thread.
class IPlugAAX : public AAX_CIPlugParameters, public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);
  ~IPlugAAX() override;

  // The effect-parameters creation function a module registers under
  // kAAX_ProcPtrID_Create_EffectParameters: makes one instance through MakePlug and hands out its
  // effect-parameters object, or null when no instance results. No exception reaches the host.
  static AAX_IACFUnknown* Create();

  AAX_Result EffectInit(double sampleRate, std::int32_t maxBlockFrames) override;
  AAX_Result SetStemFormats(AAX_EStemFormat input, AAX_EStemFormat output) override;
  void RenderAudio(const float* const* inputs, float* const* outputs, std::int32_t nFrames) override;

  AAX_Result GetNumberOfParameters(std::int32_t* count) const override;
  AAX_Result GetParameterNormalizedValue(std::int32_t paramIdx, double* value) const override;
  AAX_Result SetParameterNormalizedValue(std::int32_t paramIdx, double value) override;

  AAX_Result GetChunkSize(std::uint32_t* size) override;
  AAX_Result GetChunk(void* data, std::uint32_t size) override;
  AAX_Result SetChunk(const void* data, std::uint32_t size) override;

  static constexpr int kMaxSliceFrames = 8192;
  // Sample rates outside this range are refused: every rate-dependent design divides by the
  // rate, and plug-ins convert it to an int.
  static constexpr double kMinSampleRate = 1.0;
  static constexpr double kMaxSampleRate = 1.0e7;

private:
  bool mHasInitialised = false;
  IByteChunk mChunkForHost;
  std::vector<double> mInputBuffers;
  std::vector<double> mOutputBuffers;
  std::vector<double*> mInputPointers;
  std::vector<double*> mOutputPointers;
};

// Defined by the module's entry: constructs one plug-in under the module's creation lock. Returns
// the new object, or null or an exception when none results.
IPlugAAX* MakePlug(const InstanceInfo& info);
