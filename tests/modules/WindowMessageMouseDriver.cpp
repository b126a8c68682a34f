/*
 * Turns presses, moves and releases into window messages sent to the editor's window. Press and
 * Release first send a move when the pointer is not already there, and the held-button flags go
 * into every message's key state through Keys. Press compares itself with the last single press to
 * choose between a down and a double click. Send stores the position even when no editor window is
 * open, so the next call's move check uses it.
 */
#include "tests/modules/WindowMessageMouseDriver.h"

#if defined(_WIN32)
#include <cstdlib>

void WindowMessageMouseDriver::Send(UINT message, int x, int y)
{
  mX = x;
  mY = y;
  if (HWND editor = reinterpret_cast<HWND>(mSession.EditorWindow()))
    SendMessageW(editor, message, Keys(), MAKELPARAM(x, y));
}

WPARAM WindowMessageMouseDriver::Keys() const
{
  return (mLeftHeld ? MK_LBUTTON : 0) | (mRightHeld ? MK_RBUTTON : 0);
}

bool WindowMessageMouseDriver::CompletesDoubleClick(EMouseButton button, int x, int y) const
{
  // The time check is an unsigned DWORD difference, so it stays right when the tick count wraps.
  // The rectangle is centred on the last press, hence half of each metric: a width of 4 allows 2
  // pixels either way.
  return mHasLastPress && mLastPressButton == button && GetTickCount() - mLastPressTime <= GetDoubleClickTime() &&
         std::abs(x - mLastPressX) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(y - mLastPressY) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void WindowMessageMouseDriver::Press(EMouseButton button, int x, int y)
{
  if (x != mX || y != mY)
    Send(WM_MOUSEMOVE, x, y);
  const bool left = button == EMouseButton::kLeft;
  (left ? mLeftHeld : mRightHeld) = true;
  if (CompletesDoubleClick(button, x, y))
  {
    // Cleared so that a third quick press starts a new pair instead of making a second double
    // click.
    mHasLastPress = false;
    Send(left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK, x, y);
    return;
  }
  mHasLastPress = true;
  mLastPressButton = button;
  mLastPressX = x;
  mLastPressY = y;
  mLastPressTime = GetTickCount();
  Send(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y);
}

void WindowMessageMouseDriver::Move(int x, int y)
{
  Send(WM_MOUSEMOVE, x, y);
}

void WindowMessageMouseDriver::Release(EMouseButton button, int x, int y)
{
  if (x != mX || y != mY)
    Send(WM_MOUSEMOVE, x, y);
  // The key state of a button-up message no longer holds that button.
  const bool left = button == EMouseButton::kLeft;
  (left ? mLeftHeld : mRightHeld) = false;
  Send(left ? WM_LBUTTONUP : WM_RBUTTONUP, x, y);
}

void WindowMessageMouseDriver::LoseCapture()
{
  // The editor's window gets WM_CAPTURECHANGED as the frame takes the capture.
  if (HWND frame = reinterpret_cast<HWND>(mSession.FrameWindow()))
    SetCapture(frame);
  ReleaseCapture();
}
#endif
