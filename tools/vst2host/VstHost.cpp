/*
 * Implements the host callback that a VST 2.4 plug-in calls. Instantiate runs the plug-in's entry
 * with Callback, then stores this host in the returned effect's user field. Callback sends each
 * call to the host in user or, while the entry is still running and user is not yet set, to the
 * host recorded for this thread. HandleCall answers from relaxed atomics that the setters fill, so
 * values set on one thread can be read by plug-in calls on another with no further ordering.
 * Automation and display-update calls only bump counters.
 */
#include "tools/vst2host/VstHost.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// Host opcodes that our interface declarations do not name.
constexpr VstInt32 kAudioMasterCurrentId = 2;
constexpr VstInt32 kAudioMasterIdle = 3;
constexpr VstInt32 kAudioMasterGetTime = 7;
constexpr VstInt32 kAudioMasterGetInputLatency = 18;
constexpr VstInt32 kAudioMasterGetOutputLatency = 19;
constexpr VstInt32 kAudioMasterGetCurrentProcessLevel = 23;
constexpr VstInt32 kAudioMasterGetAutomationState = 24;
constexpr VstInt32 kAudioMasterGetLanguage = 38;
constexpr VstInt32 kAudioMasterGetDirectory = 41;

constexpr VstIntPtr kAutomationOff = 1;
constexpr VstIntPtr kLanguageEnglish = 1;
// Hosts write at most this many bytes, terminator included, into a vendor or product buffer.
constexpr std::size_t kHostStringBytes = 64;

// Set only while an entry call in Instantiate is running; thread_local, so hosts instantiating on
// different threads each see their own.
thread_local VstHost* tInstantiatingHost = nullptr;

void CopyHostString(void* buffer, const char* text)
{
  char* out = static_cast<char*>(buffer);
  // Clamps to kHostStringBytes - 1 characters so the terminator always fits: a 70-character text
  // is cut to 63 bytes plus the zero.
  const std::size_t length = std::min(std::strlen(text), kHostStringBytes - 1);
  std::memcpy(out, text, length);
  out[length] = '\0';
}
} // namespace

AEffect* VstHost::Instantiate(VstEntryProc entry)
{
  if (!entry)
    return nullptr;
  // Restores the previous value on leaving, even when entry throws, so an Instantiate run inside
  // another hands the outer host back.
  struct InstantiatingScope
  {
    explicit InstantiatingScope(VstHost* host) : mPrevious(tInstantiatingHost) { tInstantiatingHost = host; }
    ~InstantiatingScope() { tInstantiatingHost = mPrevious; }
    VstHost* mPrevious;
  };
  AEffect* effect = nullptr;
  {
    const InstantiatingScope scope(this);
    effect = entry(&VstHost::Callback);
  }
  // The magic check refuses anything that is not an effect; user is set only after it, so a
  // refused effect is never tied to this host.
  if (!effect || effect->magic != kEffectMagic)
    return nullptr;
  effect->user = this;
  return effect;
}

VstIntPtr VstHost::Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  // A set user field wins; a null effect or an unset user falls back to this thread's
  // instantiating host, and with neither the call gets 0.
  VstHost* host = effect && effect->user ? static_cast<VstHost*>(effect->user) : tInstantiatingHost;
  return host ? host->HandleCall(effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr VstHost::HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
  case audioMasterAutomate:
    // Only counted: the parameter index and value are not kept.
    mAutomations.fetch_add(1, std::memory_order_relaxed);
    return 0;
  case audioMasterVersion:
    return kHostVstVersion;
  case kAudioMasterCurrentId:
  case kAudioMasterIdle:
  case kAudioMasterGetTime:
  case audioMasterIOChanged:
  case kAudioMasterGetInputLatency:
  case kAudioMasterGetOutputLatency:
  case kAudioMasterGetDirectory:
    return 0;
  case audioMasterSizeWindow:
    // index x value pixels; a size no window can have is refused.
    if (!mWindowResizer || index <= 0 || value <= 0 || value > std::numeric_limits<int>::max())
      return 0;
    // The resizer's false becomes 0, which tells the editor that the size was not granted.
    return mWindowResizer(index, static_cast<int>(value)) ? 1 : 0;
  case audioMasterGetSampleRate:
    // The rate is truncated to a whole number: 44100.0 gives 44100, and 88200.5 gives 88200.
    return static_cast<VstIntPtr>(mSampleRate.load(std::memory_order_relaxed));
  case audioMasterGetBlockSize:
    return mBlockSize.load(std::memory_order_relaxed);
  case kAudioMasterGetCurrentProcessLevel:
    return mProcessLevel.load(std::memory_order_relaxed);
  case kAudioMasterGetAutomationState:
    return kAutomationOff;
  case audioMasterGetVendorString:
    if (!ptr)
      return 0;
    CopyHostString(ptr, kVendorName);
    return 1;
  case audioMasterGetProductString:
    if (!ptr)
      return 0;
    CopyHostString(ptr, kProductName);
    return 1;
  case audioMasterGetVendorVersion:
    return 1;
  case audioMasterCanDo:
    // The host brackets processing with effStartProcess and effStopProcess; it offers nothing else.
    return ptr && std::strncmp(static_cast<const char*>(ptr), "startStopProcess", 64) == 0 ? 1 : 0;
  case kAudioMasterGetLanguage:
    return kLanguageEnglish;
  case audioMasterUpdateDisplay:
    // Counted and acknowledged with 1.
    mDisplayUpdates.fetch_add(1, std::memory_order_relaxed);
    return 1;
  case audioMasterBeginEdit:
  case audioMasterEndEdit:
    return 1;
  // Every opcode not listed above gets 0, the answer for a request the host does not support.
  default:
    return 0;
  }
}
