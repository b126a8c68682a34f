/*
 * Tests the editor view that IPlugVST3 creates for hosts: which view names and window types it
 * accepts, how it scales and clamps sizes, and, on Linux, how it embeds in an X11 window, idles
 * through the host's run loop timer and asks the host frame to resize. HostRunLoop and HostFrame
 * are minimal host objects that record timer registrations and resize requests, and the tests call
 * onTimer by hand to drive idling. HeldView pairs a plug-in with the view it made and releases the
 * view before the plug-in. Cases that need a real window compile only for Windows and Linux, the
 * only platforms where ViewPlugin sets a graphics factory.
 */
#include "framework/formats/vst3/IPlugVST3.h"
#include "framework/formats/vst3/Vst3EditorView.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "tools/vst3host/HostObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include "framework/graphics/win/IGraphicsWin.h"
#elif defined(__linux__)
#include "framework/graphics/linux/IGraphicsLinux.h"

#include <X11/Xlib.h>

#include <cstdint>
#endif

using namespace Steinberg;

namespace
{
// Editor of 800 by 600, limited to 400 to 1600 wide and 300 to 1200 high; the 4:3 ratio of the
// default size sets the scaled sizes expected in the constraint test.
Config ViewConfig()
{
  Config config;
  config.nParams = 1;
  config.channelIOStr = "2-2";
  config.plugHasUI = true;
  config.plugWidth = 800;
  config.plugHeight = 600;
  config.plugMinWidth = 400;
  config.plugMaxWidth = 1600;
  config.plugMinHeight = 300;
  config.plugMaxHeight = 1200;
  return config;
}

// A plug-in with an empty editor of 800 x 600 (Windows: a child window; Linux: an X11 window).
class ViewPlugin : public IPlugVST3
{
public:
  ViewPlugin() : IPlugVST3(InstanceInfo{}, ViewConfig())
  {
    GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
#if defined(_WIN32)
    // Graphics are made only on Windows and Linux; on other platforms the first test expects
    // createView to return null.
    mMakeGraphicsFunc = [this] { return new IGraphicsWin(*this, GetEditorWidth(), GetEditorHeight()); };
#elif defined(__linux__)
    mMakeGraphicsFunc = [this] { return new IGraphicsLinux(*this, GetEditorWidth(), GetEditorHeight()); };
#endif
    InstallEditorHooks(*this);
  }
};

struct HostRunLoop : HostObject<Linux::IRunLoop>
{
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override { return Answer(iid, Linux::kIRunLoopIid, obj); }
  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor) override { return kResultOk; }
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler*) override { return kResultOk; }
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override
  {
    // Only the latest handler is kept, while every interval is recorded, so the Linux test can
    // check that attaching registered exactly one timer.
    timer = handler;
    intervals.push_back(ms);
    return kResultOk;
  }
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override
  {
    // Clearing only on a matching handler lets the test see that removed unregistered the same
    // handler it registered.
    if (handler == timer)
      timer = nullptr;
    return kResultOk;
  }

  Linux::ITimerHandler* timer = nullptr;
  std::vector<Linux::TimerInterval> intervals;
};

// The host's frame, which offers its run loop, as Linux hosts do.
struct HostFrame : HostObject<IPlugFrame>
{
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    // The run loop is a member of the frame; its count is raised on each handout so the final
    // RefCount checks can see whether the view gave every reference back.
    if (obj && Linux::kIRunLoopIid.Matches(iid))
    {
      runLoop.addRef();
      *obj = static_cast<Linux::IRunLoop*>(&runLoop);
      return kResultOk;
    }
    return Answer(iid, kIPlugFrameIid, obj);
  }
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
  {
    // Recorded without resizing anything, so the test can count how often the view asked the host
    // to follow the editor.
    resizes.push_back(*newSize);
    return kResultOk;
  }

  HostRunLoop runLoop;
  std::vector<ViewRect> resizes;
};

struct HeldView
{
  ViewPlugin* plugin = new ViewPlugin;
  IPlugView* view = nullptr;
  // view stays null on platforms without an editor; the destructor and the tests check for that.
  HeldView() { view = plugin->createView("editor"); }
  ~HeldView()
  {
    if (view)
      view->release();
    plugin->release();
  }
};
} // namespace

TEST(Vst3EditorView, IsMadeForTheEditorOnly)
{
  ViewPlugin* plugin = new ViewPlugin;
  IPlugView* view = plugin->createView("editor");
#if defined(_WIN32) || defined(__linux__)
  ASSERT_NE(view, nullptr);
  view->release();
  // A null name is accepted like "editor", while any other name gets no view.
  IPlugView* unnamed = plugin->createView(nullptr);
  ASSERT_NE(unnamed, nullptr);
  unnamed->release();
#else
  EXPECT_EQ(view, nullptr);
#endif
  EXPECT_EQ(plugin->createView("settings"), nullptr);
  plugin->release();
}

TEST(Vst3EditorView, SupportsThePlatformsOwnWindowsOnly)
{
  const struct
  {
    const char* type;
    bool supported;
  } cases[] = {
#if defined(_WIN32)
    {"HWND", true},           {"X11EmbedWindowID", false},
#elif defined(__linux__)
    {"HWND", false},          {"X11EmbedWindowID", true},
#else
    {"HWND", false},          {"X11EmbedWindowID", false},
#endif
    {"NSView", false}, {"hwnd", false}, {"x11embedwindowid", false}, {"", false}, {nullptr, false},
  };
  // Type names must match exactly, case included: lowercase spellings, the other platform's type,
  // an empty string and null are refused.
  for (const auto& c : cases)
    EXPECT_EQ(Vst3EditorView::IsSupportedPlatformType(c.type), c.supported) << (c.type ? c.type : "null");
}

TEST(Vst3EditorView, SizesFollowTheCornerResizersScaleMode)
{
  ViewPlugin* plugin = new ViewPlugin;
  struct Case
  {
    int32 width;
    int32 height;
    int32 allowedWidth;
    int32 allowedHeight;
  };
  // Each size is scaled by the smaller of width/800 and height/600, limited to 0.5 through 2: 1000
  // x 1000 gives 1.25, so 1000 x 750; 1200 x 600 gives 1, so 800 x 600; 100 x 100, 0 x 0 and a
  // negative width go to 400 x 300; 1201 x 901 gives 1.50125, so the height of 900.75 becomes 901.
  const Case cases[] = {
    {800, 600, 800, 600},   {1000, 1000, 1000, 750}, {1200, 600, 800, 600}, {100, 100, 400, 300},
    {5000, 5000, 1600, 1200}, {0, 0, 400, 300},      {-50, 700, 400, 300},  {1201, 901, 1201, 901},
  };
  Vst3EditorView* view = new Vst3EditorView(*plugin);
  for (const Case& c : cases)
  {
    // Left and top are offset from zero to show that only the right and bottom edges are changed.
    ViewRect rect{10, 20, 10 + c.width, 20 + c.height};
    ASSERT_EQ(view->checkSizeConstraint(&rect), kResultOk);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.getWidth(), c.allowedWidth) << c.width << " x " << c.height;
    EXPECT_EQ(rect.getHeight(), c.allowedHeight) << c.width << " x " << c.height;
  }
  ViewRect size{};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 800);
  EXPECT_EQ(size.getHeight(), 600);
  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
  // Without a window the host's size is still taken, within the limits.
  ViewRect wanted{0, 0, 1600, 1500};
  ASSERT_EQ(view->onSize(&wanted), kResultOk);
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 1600);
  EXPECT_EQ(size.getHeight(), 1200);
  view->release();
  plugin->release();
}

TEST(Vst3EditorView, RefusesParentsItCannotUse)
{
  HeldView held;
  if (!held.view)
    GTEST_SKIP() << "no editor on this platform yet";
  int dummy = 0;
#if defined(_WIN32)
  const char* ownType = "HWND";
  const char* otherType = "X11EmbedWindowID";
#else
  const char* ownType = "X11EmbedWindowID";
  const char* otherType = "HWND";
#endif
  // A null parent is refused even with the right type, and so is a parent of the other platform's
  // type.
  EXPECT_EQ(held.view->attached(nullptr, ownType), kResultFalse);
  EXPECT_EQ(held.view->attached(&dummy, otherType), kResultFalse);
#if defined(_WIN32)
  // Not a window.
  EXPECT_EQ(held.view->attached(&dummy, ownType), kResultFalse);
  EXPECT_EQ(held.plugin->GetEditorView(), nullptr);
#endif
  // removed on a view that never attached answers false.
  EXPECT_EQ(held.view->removed(), kResultFalse);
}

#if defined(__linux__)
TEST(Vst3EditorView, OpensInTheHostsWindowAndIdlesThroughItsRunLoop)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    GTEST_SKIP() << "no X display";
  // A plain window on the root window serves as the host's parent; XSync has the server create it
  // before the view embeds into it.
  const ::Window parent =
    XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0);
  XSync(display, False);

  HostFrame frame;
  {
    HeldView held;
    ASSERT_TRUE(held.view);
    // The frame is set before attaching, so the view can reach the host's run loop through the
    // frame's queryInterface.
    ASSERT_EQ(held.view->setFrame(&frame), kResultOk);
    ASSERT_EQ(held.view->attached(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), "X11EmbedWindowID"),
              kResultOk);
    EXPECT_NE(held.plugin->GetEditorView(), nullptr);
    ASSERT_EQ(frame.runLoop.intervals, std::vector<Linux::TimerInterval>{Vst3EditorView::kIdleMilliseconds});
    ASSERT_NE(frame.runLoop.timer, nullptr);
    // The first idle, with no size change, must not ask the host to resize.
    frame.runLoop.timer->onTimer();
    ViewRect size{};
    held.view->getSize(&size);
    EXPECT_EQ(size.getWidth(), 800);
    EXPECT_EQ(size.getHeight(), 600);
    EXPECT_TRUE(frame.resizes.empty());

    // The host resizes within the limits: the editor scales.
    ViewRect wanted{0, 0, 1200, 900};
    // 1200 x 900 is 1.5 times the default on both axes; a resize the host asked for is not sent
    // back to it through resizeView.
    ASSERT_EQ(held.view->onSize(&wanted), kResultOk);
    held.view->getSize(&size);
    EXPECT_EQ(size.getWidth(), 1200);
    EXPECT_EQ(size.getHeight(), 900);
    EXPECT_TRUE(frame.resizes.empty());

    // The corner resizer changes the window: the next idle asks the host's frame to follow.
    held.plugin->GetUI()->ResizeFromWindowSize(1000.f, 750.f);
    frame.runLoop.timer->onTimer();
    ASSERT_EQ(frame.resizes.size(), 1u);
    EXPECT_EQ(frame.resizes[0].getWidth(), 1000);
    EXPECT_EQ(frame.resizes[0].getHeight(), 750);
    held.view->getSize(&size);
    EXPECT_EQ(size.getWidth(), 1000);
    frame.runLoop.timer->onTimer();
    EXPECT_EQ(frame.resizes.size(), 1u);

    // A second attach is refused; removing closes the editor and stops the idle.
    EXPECT_EQ(held.view->attached(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), "X11EmbedWindowID"),
              kResultFalse);
    ASSERT_EQ(held.view->removed(), kResultOk);
    // removed unregisters the same timer it registered, which HostRunLoop shows by clearing its
    // pointer.
    EXPECT_EQ(frame.runLoop.timer, nullptr);
    EXPECT_EQ(held.plugin->GetEditorView(), nullptr);
    held.view->setFrame(nullptr);
  }
  // Every reference the view took on the host's objects went back.
  EXPECT_EQ(frame.RefCount(), 1u);
  EXPECT_EQ(frame.runLoop.RefCount(), 1u);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
}
#endif
