#pragma once

#if defined(_WIN32)
#include "framework/formats/vst3/Vst3Controller.h"
#include "framework/formats/vst3/Vst3View.h"
#include "tools/vst2host/Win32HostWindow.h"
#include "tools/vst3host/HostObject.h"
#include "tools/vst3host/HostedView.h"

#include <cstdint>
#include <string>
#include <vector>

// A VST3 host's editor window on Windows: the controller's "editor" view attached ("HWND") to a
// top-level frame whose client area is the view's size, the frame following the view's resize
// requests (IPlugFrame::resizeView, then onSize), the message loop pumped (the view keeps its own
// timer, so the host sends no idle calls), and the editor's window captured as pixels. On close
// the view is removed, its frame unset and the view released. UI thread only; the controller must
// outlive the frame.
class Vst3EditorFrame
{
public:
  explicit Vst3EditorFrame(Steinberg::Vst::IEditController& controller);
  ~Vst3EditorFrame();
  Vst3EditorFrame(const Vst3EditorFrame&) = delete;
  Vst3EditorFrame& operator=(const Vst3EditorFrame&) = delete;

  // False, with a reason in error, when the view, the frame or the editor does not open.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return mView.Get() != nullptr; }
  Steinberg::IPlugView* View() const { return mView.Get(); }
  // The host's window (null while closed, and once destroyed).
  HWND Frame() const { return mWindow.Handle(); }
  // The editor's own window: the frame's first child.
  HWND Editor() const { return mWindow.Editor(); }
  void EditorSize(int& width, int& height) const { mWindow.EditorSize(width, height); }
  // The sizes the view asked the frame for, in order.
  const std::vector<Steinberg::ViewRect>& ResizeRequests() const { return mPlugFrame.requests; }
  // From now on the frame refuses the view's resize requests (kResultFalse) and keeps its size.
  void RefuseResizes() { mPlugFrame.refuses = true; }
  // The host shows a small window of its own over the editor (a tooltip), or takes it away.
  void ShowPopup(int x, int y, int width, int height) { mWindow.ShowPopup(x, y, width, height); }
  void HidePopup() { mWindow.HidePopup(); }
  // The host's window goes while the view is still attached to it (a host that crashes): messages
  // are dispatched on until Close, which then removes and releases the view alone.
  void DestroyWindow() { mWindow.Destroy(); }

  // Dispatches messages for the given time. Returns false once the user closed the frame.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const { return mWindow.CaptureEditor(width, height); }

private:
  // The host's side of the view: resizes the frame to the size asked for and grants it (unless it
  // refuses every request).
  struct PlugFrame : HostObject<Steinberg::IPlugFrame>
  {
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
      return Answer(iid, Steinberg::kIPlugFrameIid, obj);
    }
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    Win32HostWindow* window = nullptr;
    bool refuses = false;
    std::vector<Steinberg::ViewRect> requests;
  };

  Steinberg::Vst::IEditController& mController;
  HostedView mView;
  Win32HostWindow mWindow;
  PlugFrame mPlugFrame;
};
#endif
