#pragma once

#if !defined(_WIN32)
#include "framework/formats/vst3/Vst3Controller.h"
#include "framework/formats/vst3/Vst3View.h"
#include "tools/vst2host/X11HostWindow.h"
#include "tools/vst3host/HostObject.h"
#include "tools/vst3host/HostedView.h"

#include <cstdint>
#include <string>
#include <vector>

// A VST3 host's editor window on Linux: the controller's "editor" view attached
// ("X11EmbedWindowID") to a top-level X11 window whose size is the view's, the window following
// the view's resize requests (IPlugFrame::resizeView, then onSize), and the host's run loop offered
// through the frame, whose timers Idle runs. On close the view is removed, its frame unset and the
// view released. Needs an X display (DISPLAY). UI thread only; the controller must outlive the
// frame.
class Vst3X11EditorFrame
{
public:
  explicit Vst3X11EditorFrame(Steinberg::Vst::IEditController& controller);
  ~Vst3X11EditorFrame();
  Vst3X11EditorFrame(const Vst3X11EditorFrame&) = delete;
  Vst3X11EditorFrame& operator=(const Vst3X11EditorFrame&) = delete;

  // False, with a reason in error, when the view, the window or the editor does not open.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return mView.Get() != nullptr; }
  Steinberg::IPlugView* View() const { return mView.Get(); }
  // The host's window (0 while closed).
  ::Window Frame() const { return mWindow.Id(); }
  // The editor's own window: the frame's first child (0 when there is none).
  ::Window Editor() const { return mWindow.Editor(); }
  void EditorSize(int& width, int& height) const { mWindow.EditorSize(width, height); }
  // The sizes the view asked the frame for, in order.
  const std::vector<Steinberg::ViewRect>& ResizeRequests() const { return mPlugFrame.requests; }
  // The host hides or shows its window, and with it the editor's.
  void SetVisible(bool visible) { mWindow.SetVisible(visible); }
  // From now on the frame refuses the view's resize requests (kResultFalse) and keeps its size.
  void RefuseResizes() { mPlugFrame.refuses = true; }
  // The host shows a small window of its own over the editor (a tooltip), or takes it away.
  void ShowPopup(int x, int y, int width, int height) { mWindow.ShowPopup(x, y, width, height); }
  void HidePopup() { mWindow.HidePopup(); }
  // The host's window goes while the view is still attached to it (a host that crashes): the run
  // loop goes on until Close, which then removes the view alone.
  void DestroyWindow() { mWindow.Destroy(); }

  // One round of the host's run loop: the window's events, then every registered timer (also once
  // the window is gone, while the view is attached). Returns false once the user closed the window.
  bool Idle();
  // Runs the loop for the given time, every 16 ms. Returns false once the user closed the window.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const { return mWindow.CaptureEditor(width, height); }

private:
  // The host's run loop: keeps the timers the view registers (event handlers are accepted and
  // never called: the editor reads its own connection in its timer).
  struct RunLoop : HostObject<Steinberg::Linux::IRunLoop>
  {
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
      return Answer(iid, Steinberg::Linux::kIRunLoopIid, obj);
    }
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler*,
                                                       Steinberg::Linux::FileDescriptor) override
    {
      return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler*) override
    {
      return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    std::vector<Steinberg::Linux::ITimerHandler*> timers;
  };

  // The host's side of the view: resizes the window to the size asked for and grants it (unless it
  // refuses every request); offers the run loop, as Linux hosts do.
  struct PlugFrame : HostObject<Steinberg::IPlugFrame>
  {
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    X11HostWindow* window = nullptr;
    bool refuses = false;
    RunLoop runLoop;
    std::vector<Steinberg::ViewRect> requests;
  };

  Steinberg::Vst::IEditController& mController;
  HostedView mView;
  X11HostWindow mWindow;
  PlugFrame mPlugFrame;
};
#endif
