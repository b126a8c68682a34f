#pragma once

#if !defined(_WIN32)
#include "tests/modules/EditorSession.h"
#include "tests/modules/MouseDriver.h"

#include <set>
#include <string>

#include <X11/Xlib.h>

// Real X input through the XTest extension, on a display connection of the driver's own: the
// server moves the pointer and presses buttons as a user would, with real pointer grabs. Losing the
// mouse: the host unmaps its frame while a button is held (the server ends the grab) and maps it
// again. Going, the driver lets go of every button still held. Installs no X error handler. UI
// thread only.
class XTestMouseDriver : public MouseDriver
{
public:
  explicit XTestMouseDriver(EditorSession& session);
  ~XTestMouseDriver() override;
  XTestMouseDriver(const XTestMouseDriver&) = delete;
  XTestMouseDriver& operator=(const XTestMouseDriver&) = delete;

  // False, with a reason, when there is no display or it has no XTest extension.
  bool IsReady(std::string& reason) const;

  void Press(EMouseButton button, int x, int y) override;
  void Move(int x, int y) override;
  void Release(EMouseButton button, int x, int y) override;
  void LoseCapture() override;
  void Settle() override;

private:
  void MoveTo(int x, int y);
  void Button(EMouseButton button, bool press);

  EditorSession& mSession;
  Display* mDisplay = nullptr;
  bool mHasXTest = false;
  std::set<EMouseButton> mHeld;
};
#endif
