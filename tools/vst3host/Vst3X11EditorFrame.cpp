/*
 * Implements the Linux editor frame. Open creates the view, opens the host window, and only then
 * attaches the view to the window's ID. The frame answers the view's resize requests and hands out
 * its run loop through queryInterface. Idle fires the run loop's registered timers after handling
 * window events, and Pump repeats Idle every 16 ms until the deadline passes or the user closes
 * the window.
 */
#include "tools/vst3host/Vst3X11EditorFrame.h"

#if !defined(_WIN32)
#include <algorithm>
#include <chrono>
#include <thread>

using namespace Steinberg;

namespace
{
// The run loop's period: the view asks for 16 ms.
constexpr int kTimerMilliseconds = 16;
} // namespace

tresult PLUGIN_API Vst3X11EditorFrame::RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval)
{
  if (!handler)
    return kInvalidArgument;
  // A handler is kept once however often it registers. The interval is ignored: every timer fires
  // on each Idle round.
  if (std::find(timers.begin(), timers.end(), handler) == timers.end())
    timers.push_back(handler);
  return kResultOk;
}

tresult PLUGIN_API Vst3X11EditorFrame::RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
  // Removes every copy; an unknown handler still gets kResultOk.
  timers.erase(std::remove(timers.begin(), timers.end(), handler), timers.end());
  return kResultOk;
}

tresult PLUGIN_API Vst3X11EditorFrame::PlugFrame::queryInterface(const TUID iid, void** obj)
{
  if (obj && Linux::kIRunLoopIid.Matches(iid))
  {
    // The reference is added as a successful query requires.
    runLoop.addRef();
    *obj = static_cast<Linux::IRunLoop*>(&runLoop);
    return kResultOk;
  }
  return Answer(iid, kIPlugFrameIid, obj);
}

tresult PLUGIN_API Vst3X11EditorFrame::PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (!view || !newSize || newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
    return kInvalidArgument;
  requests.push_back(*newSize);
  if (refuses)
    return kResultFalse;
  if (window)
    window->Resize(newSize->getWidth(), newSize->getHeight());
  return view->onSize(newSize);
}

Vst3X11EditorFrame::Vst3X11EditorFrame(Vst::IEditController& controller) : mController(controller)
{
  mPlugFrame.window = &mWindow;
}

Vst3X11EditorFrame::~Vst3X11EditorFrame()
{
  Close();
}

bool Vst3X11EditorFrame::Open(std::string& error)
{
  Close();
  ViewRect size{};
  // The editor makes its window inside ours on its own display connection: ours must exist first.
  if (!mView.Create(mController, kPlatformTypeX11EmbedWindowID, "an X11 window", size, error) ||
      !mWindow.Open(size.getWidth(), size.getHeight(), "VardelQ5870", error))
  {
    Close();
    return false;
  }
  if (!mView.Attach(reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow.Id())),
                    kPlatformTypeX11EmbedWindowID, &mPlugFrame, error))
  {
    Close();
    return false;
  }
  return true;
}

void Vst3X11EditorFrame::Close()
{
  // The view is released before the window closes, so it is removed while its parent still exists.
  mView.Release();
  mWindow.Close();
}

bool Vst3X11EditorFrame::Idle()
{
  // Nothing is left to run once both the window and the view are gone.
  if (!mWindow.IsOpen() && !mView.Get())
    return false;
  const bool open = !mWindow.IsOpen() || mWindow.HandleEvents();
  // A timer may unregister itself (or another) while it runs.
  const std::vector<Linux::ITimerHandler*> timers = mPlugFrame.runLoop.timers;
  for (Linux::ITimerHandler* timer : timers)
  {
    const auto& registered = mPlugFrame.runLoop.timers;
    if (std::find(registered.begin(), registered.end(), timer) != registered.end())
      timer->onTimer();
  }
  return open;
}

bool Vst3X11EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  // A zero or negative time returns true without running a round.
  while (Clock::now() < end)
  {
    if (!Idle())
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kTimerMilliseconds));
  }
  return true;
}
#endif
