#pragma once

#if !defined(_WIN32)
#include "tools/vst2host/EffectInstance.h"

#include <cstdint>
#include <string>
#include <vector>

#include <X11/Xlib.h>

// A host's editor window on Linux: a top-level X11 window whose size is the one the effect asks for
// (effEditGetRect), the effect's editor opened in it (effEditOpen with the window's id), pumped
// with effEditIdle calls as a host's idle does, and the editor's window captured as pixels. Needs
// an X display (DISPLAY). UI thread only; the effect must outlive the frame.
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
  // The editor's own window: the frame's first child (0 when there is none).
  ::Window Editor() const;
  // The editor window's size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const;

  // Handles the frame's events for the given time, with an effEditIdle every 50 ms. Returns false
  // once the user closed the frame.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const;

private:
  EffectInstance& mEffect;
  Display* mDisplay = nullptr;
  ::Window mFrame = 0;
  Atom mDeleteWindow = 0;
  bool mEditorOpen = false;
  bool mClosedByUser = false;
};
#endif
