#pragma once

#if defined(_WIN32)
#include "tests/modules/EditorSession.h"
#include "tests/modules/MouseDriver.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText

// Mouse input as the window messages Windows sends the editor's window, sent (synchronously) from
// the UI thread: a move before a press where the pointer was elsewhere, the buttons held in every
// message's key state, and a second press of the same button within the system's double-click time
// and rectangle sent as a double click (the editor's window class asks for them). Losing the mouse:
// the host's frame takes the capture and lets it go, as another window of the host would.
class WindowMessageMouseDriver : public MouseDriver
{
public:
  explicit WindowMessageMouseDriver(EditorSession& session) : mSession(session) {}

  void Press(EMouseButton button, int x, int y) override;
  void Move(int x, int y) override;
  void Release(EMouseButton button, int x, int y) override;
  void LoseCapture() override;
  // A sent message is handled before SendMessageW returns. The thread's queue is left alone: wine
  // turns the X pointer's own position, which these messages do not move, into mouse moves that
  // would drag whatever holds the capture.
  void Settle() override {}

private:
  void Send(UINT message, int x, int y);
  // The MK_ flags of the buttons held.
  WPARAM Keys() const;
  // Whether a press of button at x, y now is the second of a double click.
  bool CompletesDoubleClick(EMouseButton button, int x, int y) const;

  EditorSession& mSession;
  bool mLeftHeld = false;
  bool mRightHeld = false;
  int mX = -1;
  int mY = -1;
  // The last single press, the one a double click would complete.
  bool mHasLastPress = false;
  EMouseButton mLastPressButton = EMouseButton::kLeft;
  int mLastPressX = 0;
  int mLastPressY = 0;
  DWORD mLastPressTime = 0;
};
#endif
