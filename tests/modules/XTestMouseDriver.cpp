#include "tests/modules/XTestMouseDriver.h"

#if !defined(_WIN32)
#include <X11/extensions/XTest.h>

namespace
{
unsigned int ButtonNumber(EMouseButton button)
{
  return button == EMouseButton::kLeft ? Button1 : Button3;
}
} // namespace

XTestMouseDriver::XTestMouseDriver(EditorSession& session) : mSession(session)
{
  mDisplay = XOpenDisplay(nullptr);
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  mHasXTest = mDisplay && XTestQueryExtension(mDisplay, &eventBase, &errorBase, &major, &minor);
}

XTestMouseDriver::~XTestMouseDriver()
{
  if (!mDisplay)
    return;
  // The server keeps a fake button down until it is released: the next test must start clean.
  const std::set<EMouseButton> held = mHeld;
  for (EMouseButton button : held)
    Button(button, false);
  XSync(mDisplay, False);
  XCloseDisplay(mDisplay);
}

bool XTestMouseDriver::IsReady(std::string& reason) const
{
  if (!mDisplay)
    reason = "no X display can be opened";
  else if (!mHasXTest)
    reason = "the X server has no XTest extension";
  return mDisplay && mHasXTest;
}

void XTestMouseDriver::MoveTo(int x, int y)
{
  if (!mHasXTest)
    return;
  // Editor pixels to the screen's: through the editor's window where it is open, else the frame's.
  const int screen = DefaultScreen(mDisplay);
  ::Window over = static_cast<::Window>(mSession.EditorWindow());
  if (!over)
    over = static_cast<::Window>(mSession.FrameWindow());
  int rootX = x;
  int rootY = y;
  ::Window child = 0;
  if (over)
    XTranslateCoordinates(mDisplay, over, RootWindow(mDisplay, screen), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(mDisplay, screen, rootX, rootY, CurrentTime);
}

void XTestMouseDriver::Button(EMouseButton button, bool press)
{
  if (!mHasXTest)
    return;
  XTestFakeButtonEvent(mDisplay, ButtonNumber(button), press ? True : False, CurrentTime);
  if (press)
    mHeld.insert(button);
  else
    mHeld.erase(button);
}

void XTestMouseDriver::Press(EMouseButton button, int x, int y)
{
  MoveTo(x, y);
  Button(button, true);
  XFlush(mDisplay);
}

void XTestMouseDriver::Move(int x, int y)
{
  MoveTo(x, y);
  XFlush(mDisplay);
}

void XTestMouseDriver::Release(EMouseButton button, int x, int y)
{
  MoveTo(x, y);
  Button(button, false);
  XFlush(mDisplay);
}

void XTestMouseDriver::LoseCapture()
{
  // The server ends a pointer grab whose window stops being viewable. The editor hears of it from
  // the frame's UnmapNotify (and, with the pointer beyond the editor, a LeaveNotify of mode
  // NotifyUngrab); by the time it reads them the frame is mapped again.
  XSync(mDisplay, False);
  mSession.SetFrameVisible(false);
  mSession.SetFrameVisible(true);
}

void XTestMouseDriver::Settle()
{
  if (!mDisplay)
    return;
  // The server handles fake input within the request, writing the events to the editor's
  // connection and the reply to ours within one flush of its clients; a second round trip is
  // answered after that flush is complete, so the editor's events are readable by then and the
  // host's next idle handles them all.
  XSync(mDisplay, False);
  XSync(mDisplay, False);
  mSession.Idle();
}
#endif
