#pragma once

#include "tests/modules/HostEdits.h"
#include "tests/modules/MouseSequences.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// One plug-in instance of a format, with a test host that shows its editor in a frame window, as a
// mouse sequence needs it: the host's side of the editor (open, close, idle, its windows) and what
// the host heard from it. Windows are native handles as numbers (an X11 window id, an HWND).
class EditorSession
{
public:
  virtual ~EditorSession() = default;

  // False, with a reason in error, when the editor does not open in the host's frame.
  virtual bool OpenEditor(std::string& error) = 0;
  virtual void CloseEditor() = 0;
  // One round of the host's idle: its frame's events and the editor's idle.
  virtual void Idle() = 0;

  // The host's frame and the editor's window in it (0 while closed).
  virtual std::uintptr_t FrameWindow() const = 0;
  virtual std::uintptr_t EditorWindow() const = 0;
  // The host hides or shows its frame, and with it the editor.
  virtual void SetFrameVisible(bool visible) = 0;

  // The editor window's size as the window system has it.
  virtual WindowSize EditorWindowSize() const = 0;
  // The editor's size as the plug-in reports it (effEditGetRect, IPlugView::getSize).
  virtual WindowSize ReportedEditorSize() = 0;

  virtual double ParameterValue(int index) = 0;
  virtual void SetParameterValue(int index, double normalized) = 0;

  // What the host heard since the last ForgetHostRecords: edits, and the editor's size requests
  // (each granted: the frame took the size).
  virtual std::vector<HostEdit> HostEdits() const = 0;
  virtual std::vector<WindowSize> SizeRequests() const = 0;
  virtual void ForgetHostRecords() = 0;

  // The host ends the plug-in while its editor is open, in its format's way (VST2 effClose; VST3
  // terminate, the view still attached until CloseEditor). Afterwards only Idle, CloseEditor and the
  // host's records are used. False when the session cannot (nothing happened).
  virtual bool EndPlugin() { return false; }
  // The host hands the plug-in a component handler of its own in place of the one it had (VST3
  // setComponentHandler); HostEdits then holds what the first heard followed by what the second
  // heard. False when the session cannot (nothing happened).
  virtual bool ReplaceHandler() { return false; }
  // What only some hosts do to an editor. Each answers false when this session's host cannot do it
  // (the case that needs it is skipped for the session).
  // From now on the host refuses the editor's size requests and keeps its frame's size.
  virtual bool RefuseSizeRequests() { return false; }
  // The host shows a small window of its own (a tooltip) over the editor at x, y (editor window
  // pixels) of width x height pixels, and takes it away again.
  virtual bool ShowTooltip(int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return false; }
  virtual bool HideTooltip() { return false; }
  // The host destroys its frame window with the editor still open in it and goes on idling the
  // editor; closing the editor afterwards is the host's own close, and opening makes a new frame.
  virtual bool DestroyFrame() { return false; }
};

// A native window handle (an X11 window id, an HWND) as a number.
template <typename Handle>
std::uintptr_t WindowNumber(Handle window)
{
  if constexpr (std::is_pointer_v<Handle>)
    return reinterpret_cast<std::uintptr_t>(window);
  else
    return static_cast<std::uintptr_t>(window);
}
