#pragma once

#include "tools/vst2host/ModuleLibrary.h"

#include <atomic>
#include <functional>
#include <string>

// The host side of the VST 2.4 callback: answers what a plug-in asks its host (version, sample rate,
// block size, names, capabilities, process level) and counts the notifications it sends.
//
// The callback finds its host through the effect's user field, which the host owns; while an entry
// runs, before the host knows the effect, it finds the host that is instantiating on this thread.
// A host must outlive every effect it created.
class VstHost
{
public:
  VstHost() = default;
  virtual ~VstHost() = default;

  VstHost(const VstHost&) = delete;
  VstHost& operator=(const VstHost&) = delete;

  // Calls entry with this host's callback and, when an effect with the right magic comes back, marks
  // it as this host's. Null when the entry gives no usable effect.
  AEffect* Instantiate(VstEntryProc entry);

  static VstIntPtr Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  void SetSampleRate(double sampleRate) { mSampleRate.store(sampleRate, std::memory_order_relaxed); }
  void SetBlockSize(int blockSize) { mBlockSize.store(blockSize, std::memory_order_relaxed); }
  // 0 unknown, 1 user, 2 real time, 3 prefetch, 4 offline.
  void SetProcessLevel(int level) { mProcessLevel.store(level, std::memory_order_relaxed); }

  // Makes the host's editor window width x height pixels (audioMasterSizeWindow from the editor);
  // false when it cannot. Without one the host refuses every size request, as many hosts do.
  using WindowResizer = std::function<bool(int width, int height)>;
  // UI thread only, like the editor that asks.
  void SetWindowResizer(WindowResizer resizer) { mWindowResizer = std::move(resizer); }

  int NumAutomations() const { return mAutomations.load(std::memory_order_relaxed); }
  int NumDisplayUpdates() const { return mDisplayUpdates.load(std::memory_order_relaxed); }

  static constexpr VstIntPtr kHostVstVersion = 2400;
  static constexpr const char* kVendorName = "Vardel tools";
  static constexpr const char* kProductName = "vst2host";

protected:
  // Answers one call from a plug-in; effect is null or not yet this host's while an entry runs.
  virtual VstIntPtr HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

private:
  std::atomic<double> mSampleRate{44100.0};
  std::atomic<int> mBlockSize{512};
  std::atomic<int> mProcessLevel{0};
  std::atomic<int> mAutomations{0};
  std::atomic<int> mDisplayUpdates{0};
  WindowResizer mWindowResizer;
};
