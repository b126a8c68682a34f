#pragma once

#if !defined(_WIN32)
#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/X11HostWindow.h"

#include <cstdint>
#include <string>
#include <vector>

// A host's editor window on Linux: a top-level X11 window whose size is the one the effect asks for
// (effEditGetRect), the effect's editor opened in it (effEditOpen with the window's id), pumped
// with effEditIdle calls as a host's idle does, and the editor's window captured as pixels. Needs
// an X display (DISPLAY). UI thread only; the effect must outlive the frame, unless the frame was
// told it closed (EffectClosed).
class X11EditorFrame
{
public:
  explicit X11EditorFrame(EffectInstance& effect);
  ~X11EditorFrame();
  X11EditorFrame(const X11EditorFrame&) = delete;
  X11EditorFrame& operator=(const X11EditorFrame&) = delete;

  // False, with a reason in error, when there is no display or the editor does not open.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return mEditorOpen; }
  // The host's window (0 while closed).
  ::Window Frame() const { return mWindow.Id(); }
  // The editor's own window: the frame's first child (0 when there is none).
  ::Window Editor() const { return mWindow.Editor(); }
  // The editor window's size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const { mWindow.EditorSize(width, height); }

  // The host grants the editor's size request (audioMasterSizeWindow): its window becomes width x
  // height pixels.
  void Resize(int width, int height) { mWindow.Resize(width, height); }
  // The host is closing the effect itself (effClose) with its editor open, and the effect closes the
  // editor: from now on the frame calls the effect no more, and must not be opened again.
  void EffectClosed() { mEditorOpen = false; }
  // The host hides or shows its window, and with it the editor's.
  void SetVisible(bool visible) { mWindow.SetVisible(visible); }
  // The host shows a small window of its own over the editor (a tooltip), or takes it away.
  void ShowPopup(int x, int y, int width, int height) { mWindow.ShowPopup(x, y, width, height); }
  void HidePopup() { mWindow.HidePopup(); }
  // The host's window goes while the editor is still open in it (a host that crashes): the editor is
  // idled on until Close, which is then effEditClose alone.
  void DestroyWindow() { mWindow.Destroy(); }

  // One round of the host's idle: the frame's events, then effEditIdle (also once the frame's window
  // is gone, while the editor is open). Returns false once the user closed the frame.
  bool Idle();
  // Idles for the given time, every 50 ms. Returns false once the user closed the frame.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const { return mWindow.CaptureEditor(width, height); }

private:
  EffectInstance& mEffect;
  X11HostWindow mWindow;
  bool mEditorOpen = false;
};
#endif
