/*
 * Implements the Win32 host window. Open registers the class, sizes the outer window so that its
 * client area has the requested size, and stores this object in the window's user data so that
 * WindowProc can flag a close request without destroying anything. A plug-in makes its editor a
 * child of Handle(); Editor, EditorSize and CaptureEditor all find that editor as the first child.
 * Destroy clears the user data before destroying, and it hides the popup first. HandleMessages
 * pumps the thread's queue until a deadline and reports the close flag.
 */
#include "tools/vst2host/Win32HostWindow.h"

#if defined(_WIN32)
#include "tools/vst2host/WindowPicture.h"

namespace
{
constexpr wchar_t kWindowClass[] = L"vq host window";
constexpr wchar_t kPopupClass[] = L"vq host tooltip";
constexpr wchar_t kTitle[] = L"VardelQ5870";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kPopupStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kPopupExtendedStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

// Registers a class of this program once; registered already (by an earlier window) is fine.
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure, HBRUSH background)
{
  // Zeroed, so every field not set here takes its default.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  // The result is ignored: a second registration fails because the class already exists, and a
  // real failure shows up later as CreateWindowExW returning null.
  RegisterClassExW(&windowClass);
}

// The outer size of a window of the host's style whose client area is width x height.
SIZE OuterSize(int width, int height)
{
  RECT outer{0, 0, width, height};
  // Adds the caption and borders of kWindowStyle around the client rectangle; FALSE because the
  // style has no menu bar.
  AdjustWindowRect(&outer, kWindowStyle, FALSE);
  return {outer.right - outer.left, outer.bottom - outer.top};
}
} // namespace

Win32HostWindow::~Win32HostWindow()
{
  Close();
}

LRESULT CALLBACK Win32HostWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* window = reinterpret_cast<Win32HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // WM_CLOSE only sets the flag, leaving the window and the editor in it alive until the host
  // calls Close. Without user data (before Open sets it or after Destroy clears it), the default
  // handling runs.
  if (message == WM_CLOSE && window)
  {
    window->mClosedByUser = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool Win32HostWindow::Open(int width, int height, std::string& error)
{
  // Any earlier window and its popup go first, so Open may be called again on an open window.
  Close();
  RegisterClassOnce(kWindowClass, &Win32HostWindow::WindowProc, nullptr);
  const SIZE outer = OuterSize(width, height);
  mWindow = CreateWindowExW(0, kWindowClass, kTitle, kWindowStyle, 0, 0, outer.cx, outer.cy, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!mWindow)
  {
    error = "no window can be made (is there a display?)";
    return false;
  }
  // Set only after creation, so messages sent during CreateWindowExW find no object and take the
  // default path.
  SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(mWindow, SW_SHOWNORMAL);
  UpdateWindow(mWindow);
  // A close request made on an earlier window does not carry over.
  mClosedByUser = false;
  return true;
}

void Win32HostWindow::Close()
{
  Destroy();
}

void Win32HostWindow::Destroy()
{
  HidePopup();
  if (!mWindow)
    return;
  // Cleared before DestroyWindow so that messages arriving during destruction no longer reach this
  // object.
  SetWindowLongPtrW(mWindow, GWLP_USERDATA, 0);
  DestroyWindow(mWindow);
  mWindow = nullptr;
}

HWND Win32HostWindow::Editor() const
{
  return mWindow ? GetWindow(mWindow, GW_CHILD) : nullptr;
}

void Win32HostWindow::EditorSize(int& width, int& height) const
{
  RECT client{};
  HWND editor = Editor();
  // A client rectangle starts at 0, 0, so right and bottom are the width and height.
  const bool known = editor && GetClientRect(editor, &client);
  width = known ? client.right : 0;
  height = known ? client.bottom : 0;
}

void Win32HostWindow::Resize(int width, int height)
{
  if (!mWindow || width <= 0 || height <= 0)
    return;
  const SIZE outer = OuterSize(width, height);
  SetWindowPos(mWindow, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Win32HostWindow::ShowPopup(int x, int y, int width, int height)
{
  if (!mWindow || width <= 0 || height <= 0)
    return;
  HidePopup();
  // Uses the default procedure and a white background: the popup draws nothing of its own.
  RegisterClassOnce(kPopupClass, &DefWindowProcW, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  POINT at{x, y};
  // x and y are relative to the host's client area; the popup is a separate window placed in
  // screen coordinates.
  ClientToScreen(mWindow, &at);
  // Owned by the host's window, as its tooltips are: it goes with that window.
  mPopup = CreateWindowExW(kPopupExtendedStyle, kPopupClass, L"", kPopupStyle, at.x, at.y, width, height, mWindow,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!mPopup)
    return;
  ShowWindow(mPopup, SW_SHOWNOACTIVATE);
  UpdateWindow(mPopup);
}

void Win32HostWindow::HidePopup()
{
  if (!mPopup)
    return;
  DestroyWindow(mPopup);
  mPopup = nullptr;
}

bool Win32HostWindow::HandleMessages(std::chrono::steady_clock::time_point end)
{
  MSG message;
  // Timer and paint messages come again as soon as the queue is empty: when a frame takes longer
  // than the editor's timer, the queue never runs dry, so the time is checked after each one.
  while (std::chrono::steady_clock::now() < end && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
  {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The flag is read even when the loop stopped on the deadline, so a close request that was
  // already dispatched is reported at once.
  return !mClosedByUser;
}

std::vector<std::uint32_t> Win32HostWindow::CaptureEditor(int& width, int& height) const
{
  // Editor() may be null; the capture then comes back empty with zero sizes.
  return CaptureWindowPixels(Editor(), width, height);
}
#endif
