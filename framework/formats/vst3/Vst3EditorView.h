#pragma once

#include "framework/formats/vst3/Vst3View.h"

#include <atomic>

class IPlugVST3;

// The editor view the controller hands its host: opens the plug-in's editor embedded in the host's
// window (an HWND on Windows, an X11 window on Linux) through the plug-in's editor hooks, keeps it
// idle through the host's run loop where there is one (the Windows editor has its own timer), and
// reports and takes sizes the way the editor's corner resizer works: the drawing scale follows the
// window, the editor's 800 x 600 keep their aspect, within the configured limits. When the corner
// resizer changes the window, the host's frame is asked to follow (resizeView). The host does not
// resize it itself.
//
// The view holds a reference to the plug-in, so the plug-in outlives it. UI thread only.
class Vst3EditorView final : public Steinberg::IPlugView, public Steinberg::Linux::ITimerHandler
{
public:
  explicit Vst3EditorView(IPlugVST3& plug);
  ~Vst3EditorView();

  Vst3EditorView(const Vst3EditorView&) = delete;
  Vst3EditorView& operator=(const Vst3EditorView&) = delete;

  // The window systems whose parent windows the editor can open in.
  static bool IsSupportedPlatformType(Steinberg::FIDString type);
  // The editor's window size for a wanted size: the drawing scale is the smaller of the two ratios
  // to the editor's size, held to the limits.
  static Steinberg::ViewRect ConstrainedSize(const IPlugVST3& plug, Steinberg::int32 width, Steinberg::int32 height);
  // The idle's period: the editor draws at up to 60 frames per second.
  static constexpr Steinberg::uint64 kIdleMilliseconds = 16;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API removed() override;
  Steinberg::tresult PLUGIN_API onWheel(float distance) override { return Steinberg::kResultFalse; }
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override
  {
    return Steinberg::kResultFalse;
  }
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override
  {
    return Steinberg::kResultFalse;
  }
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override { return Steinberg::kResultOk; }
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  Steinberg::tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // ITimerHandler: the host's run loop calls it every kIdleMilliseconds.
  void PLUGIN_API onTimer() override;

  bool IsAttached() const { return mAttached; }
  // The open editor's window changed to width x height: the host's frame is asked to follow. True
  // when it did (or the change is the host's own).
  bool ResizeFromEditor(Steinberg::int32 width, Steinberg::int32 height);

private:
  // The host's run loop, from its frame or else from the context it initialised the plug-in with.
  Steinberg::Linux::IRunLoop* FindRunLoop();
  void StopIdle();
  // The editor window's size in pixels.
  Steinberg::ViewRect WindowSize() const;

  IPlugVST3& mPlug;
  std::atomic<Steinberg::uint32> mRefCount{1};
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mAttached = false;
  bool mInHostResize = false;
  Steinberg::ViewRect mSize{};
};
