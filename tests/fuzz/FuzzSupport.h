#pragma once

// What every fuzz target shares: reading the fuzzer's bytes as typed values, an effect made as
// the VST2 entry makes it (driven through its real dispatcher and processing functions), and the
// checks that hold after any call.

#include "entry/VST2Instance.h"
#include "plugin/VardelQ5870.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Fuzz {

// Stops the run with a message: libFuzzer keeps the input as a finding.
[[noreturn]] inline void Fail(const char* what, int index = -1, double value = 0.0)
{
  std::fprintf(stderr, "fuzz check failed: %s (index %d, value %.17g)\n", what, index, value);
  std::abort();
}

// The fuzzer's bytes read front to back; past the end every value reads as zero.
class ByteReader
{
public:
  ByteReader(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

  std::size_t Remaining() const { return mSize - mPosition; }
  bool AtEnd() const { return mPosition >= mSize; }

  template <typename T>
  T Take()
  {
    T value{};
    const std::size_t n = std::min(sizeof(T), Remaining());
    if (n > 0)
      std::memcpy(&value, mData + mPosition, n);
    mPosition += n;
    return value;
  }

  // Up to n bytes, fewer at the end.
  std::vector<std::uint8_t> TakeBytes(std::size_t n)
  {
    n = std::min(n, Remaining());
    std::vector<std::uint8_t> bytes(mData + mPosition, mData + mPosition + n);
    mPosition += n;
    return bytes;
  }

  std::vector<std::uint8_t> TakeRest() { return TakeBytes(Remaining()); }

private:
  const std::uint8_t* mData;
  std::size_t mSize;
  std::size_t mPosition = 0;
};

inline VstIntPtr SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
  return 0;
}

// An effect built and opened as the entry point builds it; closed (and deleted) on destruction.
class Effect
{
public:
  Effect()
  {
    mEffect = CreateVST2Instance(&SilentHost, [](const InstanceInfo& info) { return new VardelQ5870(info); });
    if (!mEffect)
      Fail("no effect");
    Dispatch(effOpen);
  }
  ~Effect() { Dispatch(effClose); }

  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  AEffect& Get() { return *mEffect; }
  VardelQ5870& Plugin() { return *static_cast<VardelQ5870*>(static_cast<IPlugVST2*>(mEffect->object)); }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
  {
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
  }

private:
  AEffect* mEffect = nullptr;
};

// Every parameter reads back within 0..1 through the host interface, and its plain value lies in
// its range.
inline void CheckParameters(AEffect& effect, VardelQ5870& plugin)
{
  for (int i = 0; i < effect.numParams; ++i)
  {
    const float normalised = effect.getParameter(&effect, i);
    if (!(normalised >= 0.0f && normalised <= 1.0f))
      Fail("parameter outside 0..1", i, normalised);
    const IParam* param = plugin.GetParam(i);
    const double value = param->Value();
    if (!(value >= param->GetMin() && value <= param->GetMax()))
      Fail("parameter value outside its range", i, value);
  }
}

// A state the plug-in wrote reads back whole.
inline void CheckStateRoundTrip(VardelQ5870& plugin)
{
  IByteChunk state;
  if (!plugin.SerializeState(state))
    Fail("state could not be written");
  if (plugin.UnserializeState(state, 0) != state.Size())
    Fail("own state did not read back whole", state.Size());
}

// The plug-in's default state, for targets that reuse one instance: every input starts from it.
inline const IByteChunk& DefaultState(VardelQ5870& plugin)
{
  static const IByteChunk state = [&] {
    IByteChunk chunk;
    plugin.SerializeState(chunk);
    return chunk;
  }();
  return state;
}

} // namespace Fuzz
