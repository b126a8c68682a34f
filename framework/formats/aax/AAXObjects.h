#pragma once

#include "framework/formats/aax/AAXTypes.h"

// The root of every object a module hands the host. The host deletes what it received through this
// interface when it releases the object, so the module's own deallocation runs.
class AAX_IACFUnknown
{
public:
  virtual ~AAX_IACFUnknown() = default;
};

// A creation function the module registers: makes one object for the host, or returns null.
using AAX_CreateObjectProc = AAX_IACFUnknown* (*)();

// The effect-parameters object of one plug-in instance, as the host drives it: processing set-up,
// audio, parameters and state. Created by the function registered under
// kAAX_ProcPtrID_Create_EffectParameters.
//
// Threads: RenderAudio on the host's audio thread; EffectInit on the thread that (re)initialises
// processing, never at the same time; the rest on the host's main thread, parameter values from
// any thread.
class AAX_IEffectParameters : public AAX_IACFUnknown
{
public:
  // Processing (re)starts at sampleRate with blocks of at most maxBlockFrames.
  virtual AAX_Result EffectInit(double sampleRate, std::int32_t maxBlockFrames) = 0;
  // The stem formats of the configuration the host runs the instance in.
  virtual AAX_Result SetStemFormats(AAX_EStemFormat input, AAX_EStemFormat output) = 0;
  // nFrames of 32-bit samples, one buffer per channel of the stem formats set.
  virtual void RenderAudio(const float* const* inputs, float* const* outputs, std::int32_t nFrames) = 0;

  virtual AAX_Result GetNumberOfParameters(std::int32_t* count) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(std::int32_t paramIdx, double* value) const = 0;
  virtual AAX_Result SetParameterNormalizedValue(std::int32_t paramIdx, double value) = 0;

  // The state: GetChunkSize captures it and tells its size; GetChunk copies what was captured into
  // data, which must hold size bytes; SetChunk restores a state of size bytes.
  virtual AAX_Result GetChunkSize(std::uint32_t* size) = 0;
  virtual AAX_Result GetChunk(void* data, std::uint32_t size) = 0;
  virtual AAX_Result SetChunk(const void* data, std::uint32_t size) = 0;
};

// The GUI object of one plug-in instance. Created by the function registered under
// kAAX_ProcPtrID_Create_EffectGUI.
class AAX_IEffectGUI : public AAX_IACFUnknown
{
};
