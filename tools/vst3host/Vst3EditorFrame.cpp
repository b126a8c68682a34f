/*
 * Drives the Win32 editor. Open creates the view to learn its size, opens a frame of that size and
 * then attaches the view. Close releases the view before closing the window. Pump dispatches
 * messages until the deadline passes or the user closes the frame. PlugFrame records each valid
 * resize request and, unless it refuses, resizes the window before calling onSize.
 */
#include "tools/vst3host/Vst3EditorFrame.h"

#if defined(_WIN32)
#include <chrono>

using namespace Steinberg;

Vst3EditorFrame::Vst3EditorFrame(Vst::IEditController& controller) : mController(controller)
{
  mPlugFrame.window = &mWindow;
}

Vst3EditorFrame::~Vst3EditorFrame()
{
  Close();
}

tresult PLUGIN_API Vst3EditorFrame::PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (!view || !newSize || newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
    return kInvalidArgument;
  // Recorded before the refusal check, so refused requests still appear in ResizeRequests; invalid
  // ones never do.
  requests.push_back(*newSize);
  if (refuses)
    return kResultFalse;
  if (window)
    window->Resize(newSize->getWidth(), newSize->getHeight());
  return view->onSize(newSize);
}

bool Vst3EditorFrame::Open(std::string& error)
{
  Close();
  ViewRect size{};
  if (!mView.Create(mController, kPlatformTypeHWND, "a Windows window (HWND)", size, error) ||
      !mWindow.Open(size.getWidth(), size.getHeight(), error) ||
      !mView.Attach(mWindow.Handle(), kPlatformTypeHWND, &mPlugFrame, error))
  {
    Close();
    return false;
  }
  return true;
}

void Vst3EditorFrame::Close()
{
  mView.Release();
  mWindow.Close();
}

bool Vst3EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!mWindow.ClosedByUser() && Clock::now() < end)
  {
    mWindow.HandleMessages(end);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return !mWindow.ClosedByUser();
}
#endif
