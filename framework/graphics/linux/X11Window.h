#pragma once

#include <cstdint>
#include <string>

#include <X11/Xlib.h>
#include <cairo.h>

#include "framework/graphics/IGraphicsConstants.h"

class IGraphics;

// One X11 window showing an editor's cairo image, and the translation of its events into the
// graphics context's mouse calls. Owns its display connection.
class X11Window
{
public:
  // Opens a display connection and a window of pixelWidth x pixelHeight in parent (the root
  // window when parent is 0). Check IsOpen() afterwards.
  X11Window(IGraphics& graphics, std::uintptr_t parent, int pixelWidth, int pixelHeight, const std::string& title);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  bool IsOpen() const { return mWindow != 0; }
  bool CloseRequested() const { return mCloseRequested; }
  ::Window Id() const { return mWindow; }

  // Dispatches every pending event; returns whether the window needs its picture again (exposed).
  bool ProcessEvents();
  // Copies the image (in window pixels) to the window.
  void Present(cairo_surface_t* image);
  void Resize(int pixelWidth, int pixelHeight);
  void SetCursor(ECursor cursor);
  void HideCursor(bool hide);

private:
  void HandleButton(const XButtonEvent& event, bool press);
  void HandleMotion(const XMotionEvent& event);
  // Whether a crossing while buttons are held means the pointer grab is gone.
  bool LostPointerGrab(const XCrossingEvent& event) const;

  IGraphics& mGraphics;
  Display* mDisplay = nullptr;
  ::Window mWindow = 0;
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
