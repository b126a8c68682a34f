#include "tools/vst2host/EditorFrame.h"

#if defined(_WIN32)
#include <chrono>

#include "tools/vst2host/WindowPicture.h"

namespace
{
constexpr wchar_t kFrameClass[] = L"vst2host editor frame";
constexpr int kIdleMilliseconds = 50;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
} // namespace

EditorFrame::EditorFrame(EffectInstance& effect) : mEffect(effect) {}

EditorFrame::~EditorFrame()
{
  Close();
}

LRESULT CALLBACK EditorFrame::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* frame = reinterpret_cast<EditorFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_CLOSE && frame)
  {
    frame->mClosedByUser = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool EditorFrame::Open(std::string& error)
{
  Close();
  ERect* rect = nullptr;
  if (mEffect.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
  {
    error = "the effect gives no editor size";
    return false;
  }
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &EditorFrame::FrameProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kFrameClass;
  RegisterClassExW(&windowClass); // already registered by an earlier frame is fine

  RECT outer{0, 0, width, height};
  AdjustWindowRect(&outer, kFrameStyle, FALSE);
  mFrame = CreateWindowExW(0, kFrameClass, L"VardelQ5870", kFrameStyle, 0, 0, outer.right - outer.left,
                           outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!mFrame)
  {
    error = "no window can be made (is there a display?)";
    return false;
  }
  SetWindowLongPtrW(mFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(mFrame, SW_SHOWNORMAL);
  UpdateWindow(mFrame);
  mClosedByUser = false;
  if (mEffect.Dispatch(effEditOpen, 0, 0, mFrame) == 0)
  {
    error = "the effect opened no editor";
    DestroyWindow(mFrame);
    mFrame = nullptr;
    return false;
  }
  mEditorOpen = true;
  return true;
}

void EditorFrame::Close()
{
  if (mEditorOpen)
    mEffect.Dispatch(effEditClose);
  mEditorOpen = false;
  if (mFrame)
  {
    SetWindowLongPtrW(mFrame, GWLP_USERDATA, 0);
    DestroyWindow(mFrame);
  }
  mFrame = nullptr;
}

HWND EditorFrame::Editor() const
{
  return mFrame ? GetWindow(mFrame, GW_CHILD) : nullptr;
}

void EditorFrame::EditorSize(int& width, int& height) const
{
  RECT client{};
  HWND editor = Editor();
  const bool known = editor && GetClientRect(editor, &client);
  width = known ? client.right : 0;
  height = known ? client.bottom : 0;
}

void EditorFrame::Resize(int width, int height)
{
  if (!mFrame || width <= 0 || height <= 0)
    return;
  RECT outer{0, 0, width, height};
  AdjustWindowRect(&outer, kFrameStyle, FALSE);
  SetWindowPos(mFrame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  auto nextIdle = Clock::now();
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
    if (mEditorOpen && Clock::now() >= nextIdle)
    {
      mEffect.Dispatch(effEditIdle);
      nextIdle = Clock::now() + std::chrono::milliseconds(kIdleMilliseconds);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return !mClosedByUser;
}

std::vector<std::uint32_t> EditorFrame::Capture(int& width, int& height) const
{
  return CaptureWindowPixels(Editor(), width, height);
}
#endif
