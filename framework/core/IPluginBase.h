#pragma once

#include "framework/core/Config.h"
#include "framework/core/IByteChunk.h"
#include "framework/core/IEditorDelegate.h"

#include <string>
#include <type_traits>
#include <vector>

class WDL_String;

// The plug-in's identity from its configuration record, its preset slots, and the state helpers
// that every format shares: the plain parameter list and VST program files.
//
// Threads: presets, state and files are handled on the thread the host or the editor calls from
// (never the audio thread); file operations allocate and do I/O.
class IPluginBase : public IEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);
  ~IPluginBase() override;

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  // The raw version (0xMMMMmmpp), or with decimal = true first x 10000 + second x 100 + third.
  int GetPluginVersion(bool decimal) const;
  // "first.second.third"
  void GetPluginVersionStr(WDL_String& version) const;
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool HasUI() const { return mHasUI; }
  bool DoesMidiIn() const { return mDoesMidiIn; }
  bool DoesMidiOut() const { return mDoesMidiOut; }
  bool DoesMPE() const { return mDoesMPE; }
  int GetPluginType() const { return mPluginType; }

  // The plug-in's state. Without an override the state is the plain parameter list.
  virtual bool SerializeState(IByteChunk& chunk) const { return SerializeParams(chunk); }
  // Returns the position after the state, or a negative value when it could not be read.
  virtual int UnserializeState(const IByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

  // Every parameter's plain value as a little-endian double, in index order.
  bool SerializeParams(IByteChunk& chunk) const;
  // Sets the parameters in index order from consecutive doubles at startPos, each constrained to
  // its range. Where fewer than 8 bytes remain, that parameter is set to 0 constrained and reading
  // stops. Then runs the parameter-reset path. Returns the position after the last value, or -1
  // when the list was cut short.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

  int NPresets() const { return static_cast<int>(mPresets.size()); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  // The slot's name, or "" for an index outside the slots.
  const char* GetPresetName(int idx) const;
  bool IsPresetInitialized(int idx) const { return idx >= 0 && idx < NPresets() && mPresets[idx].mInitialized; }
  // The slot's stored state, or null for an index outside the slots.
  const IByteChunk* GetPresetChunk(int idx) const { return idx >= 0 && idx < NPresets() ? &mPresets[idx].mChunk : nullptr; }

  // Fills the next nPresets uninitialised slots with the current state, named name or "Empty".
  void MakeDefaultPreset(const char* name = nullptr, int nPresets = 1);
  // Fills the next uninitialised slot with name and one value per parameter, in index order, as a
  // plain list. A switch's value is read as an integer.
  template <class... Args>
  void MakePreset(const char* name, Args... paramValues)
  {
    static_assert((std::is_arithmetic_v<Args> && ...), "preset values are numbers");
    const double values[sizeof...(Args) + 1] = {static_cast<double>(paramValues)..., 0.0};
    MakePresetFromValues(name, values, static_cast<int>(sizeof...(Args)));
  }
  void MakePresetFromValues(const char* name, const double* values, int nValues);
  // Every slot still uninitialised gets the name "Empty" and the current state.
  void EnsureDefaultPreset();
  // Recalls slot idx through UnserializeState; false, with nothing changed, outside 0..NPresets()-1.
  bool RestorePreset(int idx);
  // Stores the current state into the current slot, renamed when name is given.
  void ModifyCurrentPreset(const char* name = nullptr);
  // Renames the current slot.
  void SetCurrentPresetName(const char* name);

  // VST program files ("fxp"), keyed by the unique ID. Loading accepts the opaque-chunk kind (the
  // framework's version header is skipped when present) and the parameter-list kind; it stores
  // the result into the current slot under the file's program name, recalls that slot and tells
  // the host. A file that cannot be read, is malformed, or belongs to another plug-in changes
  // nothing and gives false.
  bool LoadPresetFromFXP(const char* path);
  // Writes an opaque-chunk program file of the current state under the current slot's name.
  bool SavePresetAsFXP(const char* path);

  // Tells the host that the current preset changed; the format wrappers implement it.
  virtual void InformHostOfPresetChange() {}

  static constexpr std::size_t kMaxPresetFileBytes = 16 * 1024 * 1024;

private:
  struct IPreset
  {
    bool mInitialized = false;
    std::string mName;
    IByteChunk mChunk;
  };

  int NextUninitializedPreset() const;

  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  bool mStateChunks;
  bool mHasUI;
  bool mDoesMidiIn;
  bool mDoesMidiOut;
  bool mDoesMPE;
  int mPluginType;

  std::vector<IPreset> mPresets;
  int mCurrentPresetIdx = 0;
  // A recall whose state falls back to recalling another slot nests once; deeper nesting would
  // only come from a slot that cannot be read and is refused.
  int mRestoreDepth = 0;
};
