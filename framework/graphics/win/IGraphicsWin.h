#pragma once

#include <string>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/win/GdiPlus.h"
#include "framework/graphics/win/GdiPlusBackend.h"

class Win32Platform;

// The Windows editor: drawn with GDI+ into an offscreen image (the double buffer) and shown in a
// child window of the host's window. The window's own 20 ms timer drives the plug-in's idle work
// and the redraw, whatever the host's idle calls do; each redraw repaints only the rectangles of
// the controls that changed. Mouse buttons, drags (with capture), double-clicks, the wheel and the
// modifier keys reach the controls in editor coordinates; the dialogs are Windows' own (see
// Win32Platform). A host may destroy its window, and the editor's with it, before it closes the
// editor: the drag ends, the editor draws offscreen and names the window no more, and the close
// only lets go of what is left. Fonts come from the RCDATA resources of the module handle given.
// UI thread only.
class IGraphicsWin : public IGraphics
{
public:
  static constexpr UINT kTimerMilliseconds = 20;

  IGraphicsWin(IEditorDelegate& delegate, int width, int height, int fps = 60, float scale = 1.f);
  ~IGraphicsWin() override;

  // The module whose resources hold the editor's fonts and in which the window class is
  // registered (the plug-in's DLL).
  void SetWinModuleHandle(HINSTANCE module);
  HINSTANCE GetWinModuleHandle() const { return mModule; }

  // pParent: the host's HWND.
  bool OpenWindow(void* pParent) override;
  void CloseWindow() override;
  void* GetWindow() const override { return mWnd; }
  HWND GetHWND() const { return mWnd; }

  // The host's idle: the same work as a timer tick (the plug-in's idle timer keeps the rate).
  void OnHostIdle() override;
  // One tick of the window's timer: the plug-in's idle, the controls following the parameters, and
  // a redraw of what changed.
  void OnTimerTick();

  GdiPlusBackend& GetGdiPlus() { return *mGdiPlus; }

protected:
  void OnWindowSizeChanged() override;

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool RegisterWindowClass();
  // Ends a drag, stops the timer and lets go of the window (still existing), which this object
  // names no more.
  void ForgetWindow();
  void UnregisterWindowClass();
  void Redraw();
  void Paint();
  float ScaleFromWindowDpi() const;
  // The modifier keys and the buttons held, from a mouse message's key state.
  IMouseMod ModifiersFrom(WPARAM wParam) const;
  // A press or release of the message's own button (right: the right one, else the left).
  void HandleButtonDown(WPARAM wParam, LPARAM lParam, bool right, bool doubleClick);
  void HandleButtonUp(WPARAM wParam, LPARAM lParam, bool right);
  void HandleMouseMove(WPARAM wParam, LPARAM lParam);
  void HandleWheel(WPARAM wParam, LPARAM lParam);

  GdiPlusBackend* mGdiPlus;
  Win32Platform* mPlatform;
  HINSTANCE mModule = nullptr;
  HWND mWnd = nullptr;
  std::wstring mClassName;
  bool mClassRegistered = false;
  UINT_PTR mTimer = 0;
  // The mouse: a pressed button captures the window; drags report their movement since the last.
  bool mCaptured = false;
  float mLastX = 0.f;
  float mLastY = 0.f;
  bool mTrackingLeave = false;
  bool mInTick = false;
};
