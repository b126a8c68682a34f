#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <cairo.h>

#include "framework/graphics/IGraphicsConstants.h"

class IGraphics;

// One X11 window showing an editor's cairo image, and the translation of its events into the
// graphics context's mouse calls. Owns its display connection, whose X errors it keeps to itself
// (X11ConnectionErrors.h). Watches its parent windows (up to the root) for being unmapped or
// destroyed: a drag ends when the window stops being viewable, and a window destroyed by its host
// is forgotten (IsOpen() turns false), with no request naming it again.
class X11Window
{
public:
  // Opens a display connection and a window of pixelWidth x pixelHeight in parent (the root
  // window when parent is 0). Check IsOpen() afterwards: false also when parent names no window.
  X11Window(IGraphics& graphics, std::uintptr_t parent, int pixelWidth, int pixelHeight, const std::string& title);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // False once the window is destroyed from under the editor (ProcessEvents found it out).
  bool IsOpen() const { return mWindow != 0; }
  bool CloseRequested() const { return mCloseRequested; }
  ::Window Id() const { return mWindow; }

  // Dispatches every pending event, in order; returns whether the window needs its picture again
  // (exposed).
  bool ProcessEvents();
  // Copies the image (in window pixels) to the window.
  void Present(cairo_surface_t* image);
  void Resize(int pixelWidth, int pixelHeight);
  void SetCursor(ECursor cursor);
  void HideCursor(bool hide);

private:
  void HandleButton(const XButtonEvent& event, bool press);
  void HandleMotion(const XMotionEvent& event);
  // Buttons held in this window that an event's state (the buttons down before it) no longer holds
  // went up where the window did not see it: each is released here.
  void ReleaseButtonsUpElsewhere(unsigned int state);
  // The pointer grab of a drag is gone (the window stopped being viewable, or another grab took
  // over): the drag ends as a release would end it, and no release will come.
  void EndDrag();
  // The window, or a parent of it, was destroyed: nothing is asked of it again.
  void ForgetWindow();
  // Selects the structure events of the window's parents up to the root (their unmapping,
  // destruction and reparenting); false when the window cannot be queried (it is gone).
  bool WatchParents();
  bool IsWindowOrParent(::Window window) const;

  IGraphics& mGraphics;
  Display* mDisplay = nullptr;
  ::Window mWindow = 0;
  // The window's parents, nearest first, the root excluded.
  std::vector<::Window> mParents;
  Atom mDeleteWindow = 0;
  cairo_surface_t* mSurface = nullptr;
  bool mCloseRequested = false;
  // The buttons pressed in this window and not yet released (Button1Mask, Button3Mask).
  unsigned int mButtonsHeld = 0;
  float mLastX = 0.f;
  float mLastY = 0.f;
  // The last press that could begin a double click (0: none).
  unsigned int mLastPressButton = 0;
  Time mLastPressTime = 0;
  float mLastPressX = -1000.f;
  float mLastPressY = -1000.f;
  ::Cursor mCursor = 0;
  ::Cursor mBlankCursor = 0;
};
