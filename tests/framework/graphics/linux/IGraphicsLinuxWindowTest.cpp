// The Linux context's window in a host's window on a virtual X server of the test's own (Xvfb),
// with real input through XTest: what the context makes of a host that destroys its window while
// the editor is still open in it, and of a host window that moves into another window.
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/linux/IGraphicsLinux.h"
#include "tests/support/VirtualDisplay.h"

// Xlib's macros (None, Bool, ...) come after every header that does not expect them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// Which of the host's windows it destroys: the one the editor was opened in, or its top-level
// window with that one inside.
struct DestroyedHostWindowCase
{
  int nesting; // windows of the host between its top-level window and the editor's parent
  const char* name;
};

constexpr DestroyedHostWindowCase kDestroyedHostWindows[] = {
  {0, "TheEditorsParent"},
  {1, "TheHostsTopLevelWindowAboveTheParent"},
};

void PrintTo(const DestroyedHostWindowCase& destroyedCase, std::ostream* out)
{
  *out << destroyedCase.name;
}

// Until done() holds or five seconds pass; done()'s last answer.
bool WaitFor(const std::function<bool()>& done)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

::Window WindowOf(const IGraphicsLinux& graphics)
{
  return static_cast<::Window>(reinterpret_cast<std::uintptr_t>(graphics.GetWindow()));
}

// Covers the editor; counts the releases it gets.
class ReleaseCounter : public IControl
{
public:
  explicit ReleaseCounter(int& releases) : IControl(IRECT(0.f, 0.f, kWidth, kHeight)), mReleases(releases) {}
  void Draw(IGraphics&) override {}
  void OnMouseUp(float, float, const IMouseMod&) override { ++mReleases; }

private:
  int& mReleases;
};

class LinuxHostWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (mDisplay.Name().empty())
      GTEST_SKIP() << "no virtual X display (Xvfb) for the windows";
    mDisplay.MakeCurrent();
    mHost = XOpenDisplay(mDisplay.Name().c_str());
    ASSERT_NE(nullptr, mHost);
  }
  void TearDown() override
  {
    if (mHost)
      XCloseDisplay(mHost);
  }

  // The host's top-level window, mapped, with `nesting` mapped windows nested in it; the innermost
  // is the editor's parent.
  ::Window MakeHostWindow(int nesting, ::Window& parent)
  {
    const ::Window root = DefaultRootWindow(mHost);
    const ::Window top = XCreateSimpleWindow(mHost, root, 0, 0, kWidth, kHeight, 0, 0, 0);
    parent = top;
    for (int i = 0; i < nesting; ++i)
      parent = XCreateSimpleWindow(mHost, parent, 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapSubwindows(mHost, top);
    XMapWindow(mHost, top);
    XSync(mHost, False);
    return top;
  }

  // Whether the host's connection sees window as a viewable child of parent.
  bool IsViewableChildOf(::Window window, ::Window parent)
  {
    ::Window root = 0;
    ::Window itsParent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(mHost, window, &root, &itsParent, &children, &count))
      return false;
    if (children)
      XFree(children);
    XWindowAttributes attributes{};
    return itsParent == parent && XGetWindowAttributes(mHost, window, &attributes) &&
           attributes.map_state == IsViewable;
  }

  VirtualDisplay mDisplay;
  Display* mHost = nullptr;
  IEditorDelegate mDelegate{0};
  IGraphicsLinux mGraphics{mDelegate, kWidth, kHeight};
};

class IGraphicsLinuxWindowTest : public LinuxHostWindowTest,
                                 public ::testing::WithParamInterface<DestroyedHostWindowCase>
{
};
} // namespace

// A host that destroys its window before it closes the editor (a host that crashes, or tidies up in
// the wrong order) takes the editor's window with it. The context finds out at its next idle and
// forgets the window: no request names it again, and the host's close has nothing left to do.
// Opening again, in a new window of the host, makes a new window.
TEST_P(IGraphicsLinuxWindowTest, AWindowTheHostDestroyedIsForgottenAndOpeningAgainMakesANewOne)
{
  ::Window parent = 0;
  const ::Window top = MakeHostWindow(GetParam().nesting, parent);
  ASSERT_TRUE(mGraphics.OpenWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))));
  const ::Window editor = WindowOf(mGraphics);
  ASSERT_NE(0u, editor);
  EXPECT_TRUE(WaitFor([&] { return IsViewableChildOf(editor, parent); }));
  mGraphics.OnHostIdle();

  XDestroyWindow(mHost, top);
  XSync(mHost, False);
  EXPECT_TRUE(WaitFor([&] {
    mGraphics.OnHostIdle();
    return !mGraphics.WindowIsOpen();
  })) << "the editor still takes its destroyed window for open";
  EXPECT_EQ(nullptr, mGraphics.GetWindow());
  // Until the host closes the editor, it is idled on (and draws offscreen).
  mGraphics.OnHostIdle();
  mGraphics.CloseWindow();

  ::Window newParent = 0;
  MakeHostWindow(GetParam().nesting, newParent);
  ASSERT_TRUE(mGraphics.OpenWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(newParent))));
  EXPECT_TRUE(mGraphics.WindowIsOpen());
  const ::Window reopened = WindowOf(mGraphics);
  ASSERT_NE(0u, reopened);
  EXPECT_TRUE(WaitFor([&] { return IsViewableChildOf(reopened, newParent); }));
  mGraphics.OnHostIdle();
  EXPECT_TRUE(mGraphics.WindowIsOpen());
  mGraphics.CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(HostWindows, IGraphicsLinuxWindowTest, ::testing::ValuesIn(kDestroyedHostWindows),
                         [](const ::testing::TestParamInfo<DestroyedHostWindowCase>& info) { return info.param.name; });

// A window manager moves a host's window into a frame of its own (XReparentWindow) once it is
// shown, with the editor already in it. The frame is one of the editor's ancestors from then on:
// when it is unmapped in mid-drag, the editor's window stops being viewable and the drag ends.
TEST_F(LinuxHostWindowTest, ADragEndsWhenAWindowTheHostWasMovedIntoIsUnmapped)
{
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(mHost, &eventBase, &errorBase, &major, &minor))
    GTEST_SKIP() << "the X server has no XTest extension";
  int releases = 0;
  mGraphics.AttachControl(new ReleaseCounter(releases));
  ::Window parent = 0;
  const ::Window top = MakeHostWindow(0, parent);
  ASSERT_TRUE(mGraphics.OpenWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))));
  const ::Window editor = WindowOf(mGraphics);
  ASSERT_TRUE(WaitFor([&] { return IsViewableChildOf(editor, parent); }));

  // The frame, where the host's window was, and the host's window moved into it (unmapped and
  // mapped again on the way).
  const ::Window frame = XCreateSimpleWindow(mHost, DefaultRootWindow(mHost), 0, 0, kWidth, kHeight, 0, 0, 0);
  XMapWindow(mHost, frame);
  XReparentWindow(mHost, top, frame, 0, 0);
  XSync(mHost, False);
  ASSERT_TRUE(WaitFor([&] { return IsViewableChildOf(top, frame) && IsViewableChildOf(editor, parent); }));
  mGraphics.OnHostIdle();

  // A press in the editor begins a drag.
  XTestFakeMotionEvent(mHost, DefaultScreen(mHost), 50, 50, CurrentTime);
  XTestFakeButtonEvent(mHost, Button1, True, CurrentTime);
  XSync(mHost, False);
  ASSERT_TRUE(WaitFor([&] {
    mGraphics.OnHostIdle();
    return mGraphics.GetCapturedControl() != nullptr;
  }));

  XUnmapWindow(mHost, frame);
  XSync(mHost, False);
  EXPECT_TRUE(WaitFor([&] {
    mGraphics.OnHostIdle();
    return mGraphics.GetCapturedControl() == nullptr;
  })) << "the drag goes on in a window that is no longer viewable";
  EXPECT_EQ(1, releases);

  XTestFakeButtonEvent(mHost, Button1, False, CurrentTime);
  XSync(mHost, False);
  mGraphics.OnHostIdle();
  EXPECT_EQ(1, releases) << "one release for the drag";
  mGraphics.CloseWindow();
}
