/*
 * Hosts an effect's editor in a Win32 window: Open asks the effect for its editor rectangle, sizes
 * the window to it and hands the window's handle to effEditOpen, and Close undoes both in the
 * reverse order. Pump runs the window's messages for a fixed time and sends effEditIdle at most
 * every kIdleMilliseconds while the editor is open. mEditorOpen is the one flag deciding whether
 * the effect is still called, so it gates both effEditClose and idling.
 */
#include "tools/vst2host/EditorFrame.h"

#if defined(_WIN32)
#include <chrono>

namespace
{
// Shortest gap between two effEditIdle calls in Pump.
constexpr int kIdleMilliseconds = 50;
} // namespace

EditorFrame::EditorFrame(EffectInstance& effect) : mEffect(effect) {}

// Closing here sends effEditClose while the window still exists, so the editor never outlives its
// parent.
EditorFrame::~EditorFrame()
{
  Close();
}

bool EditorFrame::Open(std::string& error)
{
  // A second Open first tears down any editor and window left from the first.
  Close();
  ERect* rect = nullptr;
  // The effect fills rect with a pointer to its own rectangle; a zero answer, a null pointer or an
  // empty or inverted rectangle all count as no editor size.
  if (mEffect.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
  {
    error = "the effect gives no editor size";
    return false;
  }
  // The client area takes the rectangle's size, e.g. left 0, right 400, top 0, bottom 300 gives
  // 400 x 300.
  if (!mWindow.Open(rect->right - rect->left, rect->bottom - rect->top, error))
    return false;
  // A zero result is taken as refusal, and the window just opened is closed again so a failed Open
  // leaves nothing behind.
  if (mEffect.Dispatch(effEditOpen, 0, 0, mWindow.Handle()) == 0)
  {
    error = "the effect opened no editor";
    mWindow.Close();
    return false;
  }
  mEditorOpen = true;
  return true;
}

void EditorFrame::Close()
{
  // After EffectClosed the flag is false, so the effect is not called again here.
  if (mEditorOpen)
    mEffect.Dispatch(effEditClose);
  mEditorOpen = false;
  mWindow.Close();
}

bool EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  // Deadline for the whole pump; the first idle is due at once.
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  auto nextIdle = Clock::now();
  while (!mWindow.ClosedByUser() && Clock::now() < end)
  {
    mWindow.HandleMessages(end);
    if (mEditorOpen && Clock::now() >= nextIdle)
    {
      mEffect.Dispatch(effEditIdle);
      nextIdle = Clock::now() + std::chrono::milliseconds(kIdleMilliseconds);
    }
    // Sleeps up to 5 ms, waking early on any input, so the loop neither spins nor misses messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  // True when the deadline ended the loop, false when the user closed the window.
  return !mWindow.ClosedByUser();
}
#endif
