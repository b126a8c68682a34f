#pragma once

#if defined(_WIN32)
#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/Win32HostWindow.h"

#include <cstdint>
#include <string>
#include <vector>

// A host's editor window on Windows: a top-level frame whose client area is the size the effect
// asks for (effEditGetRect), the effect's editor opened in it (effEditOpen with the frame's HWND),
// the message loop pumped with effEditIdle calls as a host's idle does, and the editor's window
// captured as pixels. UI thread only; the effect must outlive the frame, unless the frame was told
// it closed (EffectClosed).
class EditorFrame
{
public:
  explicit EditorFrame(EffectInstance& effect);
  ~EditorFrame();
  EditorFrame(const EditorFrame&) = delete;
  EditorFrame& operator=(const EditorFrame&) = delete;

  // False, with a reason in error, when the frame or the editor does not open.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return mEditorOpen; }
  // The host's window (null while closed, and once destroyed).
  HWND Frame() const { return mWindow.Handle(); }
  // The editor's own window: the frame's first child.
  HWND Editor() const { return mWindow.Editor(); }
  // The editor window's client size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const { mWindow.EditorSize(width, height); }
  // The host grants the editor's size request (audioMasterSizeWindow): the frame's client area
  // becomes width x height pixels.
  void Resize(int width, int height) { mWindow.Resize(width, height); }
  // The host is closing the effect itself (effClose) with its editor open, and the effect closes the
  // editor: from now on the frame calls the effect no more, and must not be opened again.
  void EffectClosed() { mEditorOpen = false; }
  // The host shows a small window of its own over the editor (a tooltip), or takes it away.
  void ShowPopup(int x, int y, int width, int height) { mWindow.ShowPopup(x, y, width, height); }
  void HidePopup() { mWindow.HidePopup(); }
  // The host's window goes while the editor is still open in it (a host that crashes): the editor is
  // idled on until Close, which is then effEditClose alone.
  void DestroyWindow() { mWindow.Destroy(); }

  // Dispatches messages for the given time, with an effEditIdle every 50 ms (also once the frame's
  // window is gone, while the editor is open). Returns false once the user closed the frame.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const { return mWindow.CaptureEditor(width, height); }

private:
  EffectInstance& mEffect;
  Win32HostWindow mWindow;
  bool mEditorOpen = false;
};
#endif
