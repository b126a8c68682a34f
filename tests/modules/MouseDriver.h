#pragma once

#include "tests/modules/MouseSequences.h"

// Real mouse input on an open editor of an EditorSession, at editor window pixels: XTest on X11
// (XTestMouseDriver), window messages on Windows (WindowMessageMouseDriver). Input sent while the
// editor is closed reaches nothing, and the driver still knows which buttons are held.
class MouseDriver
{
public:
  virtual ~MouseDriver() = default;

  // The pointer moves to x, y (when not there) and the button goes down.
  virtual void Press(EMouseButton button, int x, int y) = 0;
  virtual void Move(int x, int y) = 0;
  virtual void Release(EMouseButton button, int x, int y) = 0;
  // The editor loses the mouse while a button is held, through no input of its own.
  virtual void LoseCapture() = 0;
  // On return the editor has handled everything sent so far.
  virtual void Settle() = 0;
};
