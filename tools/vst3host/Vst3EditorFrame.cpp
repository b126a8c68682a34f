#include "tools/vst3host/Vst3EditorFrame.h"

#if defined(_WIN32)
#include "tools/vst2host/WindowPicture.h"

#include <chrono>

using namespace Steinberg;

namespace
{
constexpr wchar_t kFrameClass[] = L"vst3host editor frame";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
} // namespace

Vst3EditorFrame::Vst3EditorFrame(Vst::IEditController& controller) : mController(controller)
{
  mPlugFrame.owner = this;
}

Vst3EditorFrame::~Vst3EditorFrame()
{
  Close();
}

tresult PLUGIN_API Vst3EditorFrame::PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (!view || !newSize || newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
    return kInvalidArgument;
  requests.push_back(*newSize);
  if (refuses)
    return kResultFalse;
  if (owner)
    owner->SetClientSize(newSize->getWidth(), newSize->getHeight());
  return view->onSize(newSize);
}

LRESULT CALLBACK Vst3EditorFrame::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* frame = reinterpret_cast<Vst3EditorFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_CLOSE && frame)
  {
    frame->mClosedByUser = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Vst3EditorFrame::SetClientSize(int width, int height)
{
  if (!mFrame)
    return;
  RECT outer{0, 0, width, height};
  AdjustWindowRect(&outer, kFrameStyle, FALSE);
  SetWindowPos(mFrame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool Vst3EditorFrame::Open(std::string& error)
{
  Close();
  ViewRect size{};
  if (!mView.Create(mController, kPlatformTypeHWND, "a Windows window (HWND)", size, error))
  {
    Close();
    return false;
  }

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Vst3EditorFrame::FrameProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kFrameClass;
  RegisterClassExW(&windowClass); // already registered by an earlier frame is fine
  mFrame = CreateWindowExW(0, kFrameClass, L"VardelQ5870", kFrameStyle, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  if (!mFrame)
  {
    error = "no window can be made (is there a display?)";
    Close();
    return false;
  }
  SetWindowLongPtrW(mFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetClientSize(size.getWidth(), size.getHeight());
  ShowWindow(mFrame, SW_SHOWNORMAL);
  UpdateWindow(mFrame);
  mClosedByUser = false;
  if (!mView.Attach(mFrame, kPlatformTypeHWND, &mPlugFrame, error))
  {
    Close();
    return false;
  }
  return true;
}

void Vst3EditorFrame::Close()
{
  mView.Release();
  if (mFrame)
  {
    SetWindowLongPtrW(mFrame, GWLP_USERDATA, 0);
    DestroyWindow(mFrame);
  }
  mFrame = nullptr;
}

HWND Vst3EditorFrame::Editor() const
{
  return mFrame ? GetWindow(mFrame, GW_CHILD) : nullptr;
}

bool Vst3EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!mClosedByUser && Clock::now() < end)
  {
    MSG message;
    // Timer and paint messages come again as soon as the queue is empty: when a frame takes longer
    // than the editor's timer, the queue never runs dry, so the time is checked after each one.
    while (Clock::now() < end && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return !mClosedByUser;
}

std::vector<std::uint32_t> Vst3EditorFrame::Capture(int& width, int& height) const
{
  return CaptureWindowPixels(Editor(), width, height);
}
#endif
