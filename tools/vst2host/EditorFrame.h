#pragma once

#if defined(_WIN32)
#include "tools/vst2host/EffectInstance.h"

#include <cstdint>
#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText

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
  HWND Frame() const { return mFrame; }
  // The editor's own window: the frame's first child.
  HWND Editor() const;
  // The editor window's client size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const;
  // The host grants the editor's size request (audioMasterSizeWindow): the frame's client area
  // becomes width x height pixels.
  void Resize(int width, int height);
  // The host is closing the effect itself (effClose) with its editor open, and the effect closes the
  // editor: from now on the frame calls the effect no more, and must not be opened again.
  void EffectClosed() { mEditorOpen = false; }

  // Dispatches messages for the given time, with an effEditIdle every 50 ms. Returns false once
  // the user closed the frame.
  bool Pump(int milliseconds);
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> Capture(int& width, int& height) const;

private:
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  EffectInstance& mEffect;
  HWND mFrame = nullptr;
  bool mEditorOpen = false;
  bool mClosedByUser = false;
};
#endif
