#pragma once

// What a fuzz target needs to reuse one plug-in instance for many inputs: a snapshot of everything
// an input can change outside the engine (parameters, the editor scale the state carries, the
// preset slots, the current slot, the last preset path), and an owner that brings its instance back
// to the snapshot before every input.
//
// The engine is the exception: a host's reset (suspend, a new rate or block size) designs its
// filters again but keeps their histories, as the running plug-in must, so no call brings a strip
// that has processed audio back to the state it had when new. An input that processed audio (or
// changed what the snapshot cannot restore) therefore gets a new instance after it.

#include "plugin/VardelQ5870.h"
#include "tests/fuzz/FuzzReader.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fuzz {

// Every parameter's plain value lies in its range and its normalised value in 0..1.
inline void CheckParameterValues(const VardelQ5870& plugin)
{
  for (int i = 0; i < plugin.NParams(); ++i)
  {
    const IParam* param = plugin.GetParam(i);
    const double value = param->Value();
    if (!(value >= param->GetMin() && value <= param->GetMax()))
      Fail("parameter value outside its range", i, value);
    const double normalised = param->GetNormalized();
    if (!(normalised >= 0.0 && normalised <= 1.0))
      Fail("normalised parameter outside 0..1", i, normalised);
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

class PluginSnapshot
{
public:
  explicit PluginSnapshot(VardelQ5870& plugin)
  {
    for (int i = 0; i < plugin.NParams(); ++i)
      mValues.push_back(plugin.GetParam(i)->Value());
    mScale = plugin.GetStateScale();
    plugin.SerializeParams(mValueList);
    plugin.SerializeState(mState);
    mLastPresetPath = plugin.GetLastPresetPath().Get();
    mPresetIdx = plugin.GetCurrentPresetIdx();
    for (int i = 0; i < plugin.NPresets(); ++i)
    {
      const IByteChunk* chunk = plugin.GetPresetChunk(i);
      mPresetNames.emplace_back(plugin.GetPresetName(i));
      mPresetInitialized.push_back(plugin.IsPresetInitialized(i));
      mPresetChunks.emplace_back(chunk->GetData(), chunk->GetData() + chunk->Size());
    }
  }

  // The parameters (to the last bit) and the editor scale are as in the snapshot.
  bool SameSettings(const VardelQ5870& plugin) const
  {
    for (int i = 0; i < plugin.NParams(); ++i)
      if (std::bit_cast<std::uint64_t>(plugin.GetParam(i)->Value()) != std::bit_cast<std::uint64_t>(mValues[i]))
        return false;
    return std::bit_cast<std::uint32_t>(plugin.GetStateScale()) == std::bit_cast<std::uint32_t>(mScale);
  }

  // The preset slots, the current slot and the last preset path are as in the snapshot.
  bool SameSlots(const VardelQ5870& plugin) const
  {
    if (plugin.GetCurrentPresetIdx() != mPresetIdx || mLastPresetPath != plugin.GetLastPresetPath().Get() ||
        plugin.NPresets() != static_cast<int>(mPresetNames.size()))
      return false;
    for (int i = 0; i < plugin.NPresets(); ++i)
    {
      const IByteChunk* chunk = plugin.GetPresetChunk(i);
      if (mPresetNames[i] != plugin.GetPresetName(i) || mPresetInitialized[i] != plugin.IsPresetInitialized(i) ||
          mPresetChunks[i].size() != static_cast<std::size_t>(chunk->Size()) ||
          !std::equal(mPresetChunks[i].begin(), mPresetChunks[i].end(), chunk->GetData()))
        return false;
    }
    return true;
  }

  // Sets the parameters and the editor scale back: through the plain value list when the scale is
  // unchanged (no document to parse), otherwise through the whole state document.
  void RestoreSettings(VardelQ5870& plugin) const
  {
    if (std::bit_cast<std::uint32_t>(plugin.GetStateScale()) == std::bit_cast<std::uint32_t>(mScale))
      plugin.UnserializeParams(mValueList, 0);
    else
      plugin.UnserializeState(mState, 0);
  }

private:
  std::vector<double> mValues;
  float mScale = 1.0f;
  IByteChunk mValueList;
  IByteChunk mState;
  std::string mLastPresetPath;
  int mPresetIdx = 0;
  std::vector<std::string> mPresetNames;
  std::vector<bool> mPresetInitialized;
  std::vector<std::vector<std::uint8_t>> mPresetChunks;
};

// One instance (any type with Plugin()) for the whole run, at its new state before every input.
// Instance's constructor builds and prepares it (rate, block size, activation) the same way each
// time.
template <typename Instance>
class ReusedInstance
{
public:
  // The instance at the state it had when new.
  Instance& Begin()
  {
    if (!mInstance || mReplace || !mSnapshot->SameSlots(mInstance->Plugin()))
    {
      mInstance.reset();
      mInstance = std::make_unique<Instance>();
      if (!mSnapshot)
        mSnapshot = std::make_unique<PluginSnapshot>(mInstance->Plugin());
      mReplace = false;
    }
    else if (!mSnapshot->SameSettings(mInstance->Plugin()))
    {
      mSnapshot->RestoreSettings(mInstance->Plugin());
    }
    return *mInstance;
  }

  // The input processed audio (or otherwise changed the instance beyond the snapshot): the next
  // input gets a new instance.
  void Replace() { mReplace = true; }

  // The settings the instance had when new.
  const PluginSnapshot& Snapshot() const { return *mSnapshot; }

private:
  std::unique_ptr<Instance> mInstance;
  std::unique_ptr<PluginSnapshot> mSnapshot;
  bool mReplace = false;
};

} // namespace Fuzz
