/*
 * Holds the plug-in's identity and its preset bank on top of the editor delegate. Parameters
 * serialise as doubles in index order; a preset's chunk comes from SerializeState or from given
 * values, and restoring passes it to UnserializeState and sets the current preset index. FXP
 * loading and saving go through the file helpers and ProgramFile, and the opaque-chunk form
 * carries a version header.
 */
#include "framework/core/IPluginBase.h"

#include "framework/core/FileIO.h"
#include "framework/core/ProgramFile.h"
#include "framework/core/WDL_String.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* OrEmpty(const char* text) { return text ? text : ""; }
constexpr const char* kDefaultPresetName = "Empty";
} // namespace

IPluginBase::IPluginBase(const Config& config)
  : IEditorDelegate(config.nParams)
  , mPluginName(OrEmpty(config.pluginName))
  , mProductName(OrEmpty(config.productName))
  , mMfrName(OrEmpty(config.mfrName))
  , mBundleID(OrEmpty(config.bundleID))
  , mVersion(config.vendorVersion)
  , mUniqueID(config.uniqueID)
  , mMfrID(config.mfrID)
  , mStateChunks(config.plugDoesChunks)
  , mHasUI(config.plugHasUI)
  , mDoesMidiIn(config.plugDoesMidiIn)
  , mDoesMidiOut(config.plugDoesMidiOut)
  , mDoesMPE(config.plugDoesMPE)
  , mPluginType(config.plugType)
  , mPresets(static_cast<std::size_t>(std::max(config.nPresets, 0)))
{
  SetEditorSize(config.plugWidth, config.plugHeight);
  SetSizeConstraints(config.plugMinWidth, config.plugMaxWidth, config.plugMinHeight, config.plugMaxHeight);
}

IPluginBase::~IPluginBase() = default;

int IPluginBase::GetPluginVersion(bool decimal) const
{
  if (!decimal)
    return mVersion;
  // The version packs its three parts into 16, 8 and 8 bits: 0x00010203 gives 1, 2 and 3, so the
  // decimal form is 10203.
  const int first = (mVersion >> 16) & 0xFFFF;
  const int second = (mVersion >> 8) & 0xFF;
  const int third = mVersion & 0xFF;
  return first * 10000 + second * 100 + third;
}

void IPluginBase::GetPluginVersionStr(WDL_String& version) const
{
  version.SetFormatted(32, "%d.%d.%d", (mVersion >> 16) & 0xFFFF, (mVersion >> 8) & 0xFF, mVersion & 0xFF);
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  for (int i = 0; i < NParams(); ++i)
  {
    if (const IParam* param = GetParam(i))
    {
      const double value = param->Value();
      chunk.Put(&value);
    }
  }
  return true;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NParams(); ++i)
  {
    double value = 0.0;
    // A failed read returns a negative position: that parameter is set to 0.0 (then constrained),
    // the loop stops, later parameters keep their values, and the negative position is returned.
    const int nextPos = chunk.Get(&value, pos);
    if (IParam* param = GetParam(i))
      param->Set(nextPos < 0 ? 0.0 : value);
    pos = nextPos;
    if (pos < 0)
      break;
  }
  // Runs even after a short read, so the plug-in and an open editor see whatever values were set.
  OnParamReset(kPresetRecall);
  return pos;
}

const char* IPluginBase::GetPresetName(int idx) const
{
  return idx >= 0 && idx < NPresets() ? mPresets[idx].mName.c_str() : "";
}

int IPluginBase::NextUninitializedPreset() const
{
  // Returns the first slot not yet filled, or -1 when the bank is full.
  for (int i = 0; i < NPresets(); ++i)
  {
    if (!mPresets[i].mInitialized)
      return i;
  }
  return -1;
}

void IPluginBase::MakeDefaultPreset(const char* name, int nPresets)
{
  // Fills up to nPresets free slots with the current state under one name; stops early when slots
  // run out.
  for (int n = 0; n < nPresets; ++n)
  {
    const int idx = NextUninitializedPreset();
    if (idx < 0)
      return;
    IPreset& preset = mPresets[idx];
    preset.mInitialized = true;
    preset.mName = name ? name : kDefaultPresetName;
    preset.mChunk.Clear();
    SerializeState(preset.mChunk);
  }
}

void IPluginBase::MakePresetFromValues(const char* name, const double* values, int nValues)
{
  const int idx = NextUninitializedPreset();
  if (idx < 0)
    return;
  IPreset& preset = mPresets[idx];
  preset.mInitialized = true;
  preset.mName = OrEmpty(name);
  preset.mChunk.Clear();
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    if (!param)
      continue;
    // Values missing at the end take the parameter's default; a switch value is truncated, so 0.9
    // is stored as 0. Nothing else is constrained here.
    double value = i < nValues ? values[i] : param->GetDefault();
    if (param->Type() == IParam::kTypeBool)
      value = std::trunc(value);
    preset.mChunk.Put(&value);
  }
}

void IPluginBase::EnsureDefaultPreset()
{
  // Each slot still empty receives the current state under the default name.
  for (IPreset& preset : mPresets)
  {
    if (preset.mInitialized)
      continue;
    preset.mInitialized = true;
    preset.mName = kDefaultPresetName;
    preset.mChunk.Clear();
    SerializeState(preset.mChunk);
  }
}

bool IPluginBase::RestorePreset(int idx)
{
  // Up to two restores may run nested through UnserializeState; a third call returns false.
  if (idx < 0 || idx >= NPresets() || !mPresets[idx].mInitialized || mRestoreDepth > 1)
    return false;
  ++mRestoreDepth;
  const int pos = UnserializeState(mPresets[idx].mChunk, 0);
  --mRestoreDepth;
  // A position of 0 or less counts as a failure, and the current preset index stays unchanged.
  if (pos <= 0)
    return false;
  mCurrentPresetIdx = idx;
  return true;
}

void IPluginBase::ModifyCurrentPreset(const char* name)
{
  if (mCurrentPresetIdx < 0 || mCurrentPresetIdx >= NPresets())
    return;
  IPreset& preset = mPresets[mCurrentPresetIdx];
  preset.mInitialized = true;
  preset.mChunk.Clear();
  SerializeState(preset.mChunk);
  // A null name keeps the preset's existing name.
  if (name)
    preset.mName = name;
}

void IPluginBase::SetCurrentPresetName(const char* name)
{
  if (mCurrentPresetIdx >= 0 && mCurrentPresetIdx < NPresets())
    mPresets[mCurrentPresetIdx].mName = OrEmpty(name);
}

bool IPluginBase::LoadPresetFromFXP(const char* path)
{
  if (!path || !*path)
    return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxPresetFileBytes))
    return false;
  ProgramFile file;
  if (!ReadProgramFile(bytes, mUniqueID, NParams(), file))
    return false;

  if (file.kind == ProgramFile::kOpaqueChunk)
  {
    IByteChunk state;
    state.PutBytes(file.chunk.data(), static_cast<int>(file.chunk.size()));
    IByteChunk previous;
    // A snapshot taken before the load, so a chunk that fails to unserialise puts the previous
    // state back.
    SerializeState(previous);
    // The chunk starts with the version header that SavePresetAsFXP writes, so state reading
    // begins after it.
    if (UnserializeState(state, IByteChunk::SkipVersionHeader(state, 0)) < 0)
    {
      UnserializeState(previous, 0);
      return false;
    }
  }
  else
  {
    for (int i = 0; i < NParams(); ++i)
    {
      if (IParam* param = GetParam(i))
        param->SetNormalized(file.normalizedValues[static_cast<std::size_t>(i)]);
    }
    OnParamReset(kPresetRecall);
  }

  // Stores the loaded state and name in the current slot, and then restores from that slot, before
  // the host is told of the change.
  ModifyCurrentPreset(file.programName.c_str());
  RestorePreset(mCurrentPresetIdx);
  InformHostOfPresetChange();
  return true;
}

bool IPluginBase::SavePresetAsFXP(const char* path)
{
  if (!path || !*path)
    return false;
  IByteChunk state;
  // The header comes first and the state follows it, which is the layout the loader expects.
  IByteChunk::PutVersionHeader(state);
  SerializeState(state);

  ProgramFile file;
  file.kind = ProgramFile::kOpaqueChunk;
  file.pluginID = mUniqueID;
  file.pluginVersion = GetPluginVersion(true);
  // Empty when there is no current preset.
  file.programName = GetPresetName(mCurrentPresetIdx);
  file.numParams = NParams();
  file.chunk.assign(state.GetData(), state.GetData() + state.Size());
  return WriteWholeFile(path, WriteProgramFile(file));
}
