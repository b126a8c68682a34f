/*
 * Ties an effect's editor to an X11HostWindow. Open asks for the editor rectangle, opens the
 * window at that size, then passes the window id to effEditOpen; mEditorOpen records whether
 * effEditClose is still owed. Idle and Pump keep calling effEditIdle while the editor is open,
 * even after the window itself has been destroyed.
 */
#include "tools/vst2host/X11EditorFrame.h"

#if !defined(_WIN32)
#include <chrono>
#include <thread>

namespace
{
constexpr int kIdleMilliseconds = 50;
} // namespace

X11EditorFrame::X11EditorFrame(EffectInstance& effect) : mEffect(effect) {}

X11EditorFrame::~X11EditorFrame()
{
  Close();
}

bool X11EditorFrame::Open(std::string& error)
{
  Close();
  ERect* rect = nullptr;
  // A zero answer, a null rectangle or a rectangle with no area is refused; left 0, right 640, top
  // 0, bottom 480 opens a 640 x 480 window.
  if (mEffect.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
  {
    error = "the effect gives no editor size";
    return false;
  }
  // The editor makes its window inside ours on its own display connection: ours must exist first.
  if (!mWindow.Open(rect->right - rect->left, rect->bottom - rect->top, "VardelQ5870", error))
    return false;
  // The window id is passed through uintptr_t in the pointer argument, where effEditOpen takes the
  // parent window.
  if (mEffect.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow.Id()))) == 0)
  {
    error = "the effect opened no editor";
    // Tears down the window made just above; no effEditClose is sent, because mEditorOpen is still
    // false.
    Close();
    return false;
  }
  mEditorOpen = true;
  return true;
}

void X11EditorFrame::Close()
{
  // effEditClose comes before the window closes, so the editor leaves while its parent still
  // exists, unless DestroyWindow removed the parent earlier.
  if (mEditorOpen)
    mEffect.Dispatch(effEditClose);
  mEditorOpen = false;
  mWindow.Close();
}

bool X11EditorFrame::Idle()
{
  if (!mWindow.IsOpen() && !mEditorOpen)
    return false;
  // Once the window is destroyed there are no events to read, so the frame counts as still open.
  const bool open = !mWindow.IsOpen() || mWindow.HandleEvents();
  if (mEditorOpen)
    mEffect.Dispatch(effEditIdle);
  return open;
}

bool X11EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < end)
  {
    if (!Idle())
      return false;
    // The sleep can run past end by up to 50 ms; the loop then ends without another idle.
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMilliseconds));
  }
  return true;
}
#endif
