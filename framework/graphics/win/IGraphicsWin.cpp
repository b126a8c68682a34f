#include "framework/graphics/win/IGraphicsWin.h"

#include <windowsx.h>

#include <cmath>
#include <cstdio>

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/DecliningPlatform.h"
#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/win/ResourceFonts.h"
#include "framework/graphics/win/Win32Platform.h"

namespace
{
constexpr UINT_PTR kTimerID = 1;
// Window messages of newer Windows versions, for older headers.
constexpr UINT kDpiChangedMessage = 0x02E0;
constexpr float kDefaultDpi = 96.f;

// The window pixels of an area that lies on whole window pixels at scale (editor coordinates).
RECT ToWindowRect(const IRECT& area, float scale)
{
  RECT r;
  r.left = static_cast<LONG>(std::lround(area.L * scale));
  r.top = static_cast<LONG>(std::lround(area.T * scale));
  r.right = static_cast<LONG>(std::lround(area.R * scale));
  r.bottom = static_cast<LONG>(std::lround(area.B * scale));
  return r;
}
} // namespace

IGraphicsWin::IGraphicsWin(IEditorDelegate& delegate, int width, int height, int fps, float scale)
  : IGraphics(std::make_unique<GdiPlusBackend>(), width, height, fps, scale),
    mGdiPlus(static_cast<GdiPlusBackend*>(&GetBackend()))
{
  SetDelegate(&delegate);
  auto platform = std::make_unique<Win32Platform>([this] { return mWnd; }, [this] { return GetDrawScale(); });
  mPlatform = platform.get();
  SetPlatform(std::move(platform));
}

IGraphicsWin::~IGraphicsWin()
{
  // Controls may still touch the cursor while they go (in the base's destructor, after this
  // object's members): the window goes first, and the platform that asks this object for it.
  CloseWindow();
  SetPlatform(std::make_unique<DecliningPlatform>());
}

void IGraphicsWin::SetWinModuleHandle(HINSTANCE module)
{
  mModule = module;
  // The fonts travel in the module's resources.
  SetFontDataSource([module](const std::string& fileName, std::vector<unsigned char>& data) {
    return LoadResourceFont(module, fileName, data);
  });
}

bool IGraphicsWin::RegisterWindowClass()
{
  if (mClassRegistered)
    return true;
  HINSTANCE instance = mModule ? mModule : GetModuleHandleW(nullptr);
  // One class name per module and editor, so that two plug-in modules (or two versions of this one)
  // never share a window procedure.
  wchar_t name[96];
  std::swprintf(name, 96, L"VardelQ5870Editor_%p_%p", static_cast<void*>(instance), static_cast<void*>(this));
  mClassName = name;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &IGraphicsWin::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = nullptr; // the cursor is set on WM_SETCURSOR
  windowClass.lpszClassName = mClassName.c_str();
  mClassRegistered = RegisterClassExW(&windowClass) != 0;
  return mClassRegistered;
}

void IGraphicsWin::UnregisterWindowClass()
{
  if (!mClassRegistered)
    return;
  UnregisterClassW(mClassName.c_str(), mModule ? mModule : GetModuleHandleW(nullptr));
  mClassRegistered = false;
}

bool IGraphicsWin::OpenWindow(void* pParent)
{
  CloseWindow();
  HWND parent = static_cast<HWND>(pParent);
  if (!parent || !IsWindow(parent) || !RegisterWindowClass())
    return false;
  mWnd = CreateWindowExW(0, mClassName.c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                         WindowWidth(), WindowHeight(), parent, nullptr, mModule ? mModule : GetModuleHandleW(nullptr), this);
  if (!mWnd)
  {
    UnregisterWindowClass();
    return false;
  }
  const float dpiScale = ScaleFromWindowDpi();
  if (dpiScale != 1.f && dpiScale != GetDrawScale())
    SetDrawScale(dpiScale);
  mTimer = SetTimer(mWnd, kTimerID, kTimerMilliseconds, nullptr);
  SetAllControlsDirty();
  Redraw();
  return true;
}

void IGraphicsWin::CloseWindow()
{
  if (HWND window = mWnd)
  {
    ForgetWindow();
    DestroyWindow(window);
  }
  UnregisterWindowClass();
}

void IGraphicsWin::ForgetWindow()
{
  // Killing the timer also drops a tick already queued, so none arrives for a closed editor.
  if (mTimer)
    KillTimer(mWnd, kTimerID);
  mTimer = 0;
  // A drag in progress ends with the window, as a release would.
  ReleaseMouseCapture();
  if (mCaptured)
  {
    mCaptured = false;
    if (GetCapture() == mWnd)
      ReleaseCapture();
  }
  mTrackingLeave = false;
  // Whatever the window still hears on its way out goes to the defaults, and nothing of this object
  // names the handle again: the system may give it to another window.
  SetWindowLongPtrW(mWnd, GWLP_USERDATA, 0);
  mWnd = nullptr;
}

float IGraphicsWin::ScaleFromWindowDpi() const
{
  // GetDpiForWindow exists from Windows 10 1607 on; older systems draw at 96 dpi.
  using GetDpiForWindowFunc = UINT(WINAPI*)(HWND);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto getDpi = user32 ? reinterpret_cast<GetDpiForWindowFunc>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow"))) : nullptr;
  const UINT dpi = getDpi && mWnd ? getDpi(mWnd) : 0;
  return dpi > 0 ? static_cast<float>(dpi) / kDefaultDpi : 1.f;
}

void IGraphicsWin::OnHostIdle()
{
  OnTimerTick();
}

void IGraphicsWin::OnTimerTick()
{
  // A dialog opened from a control runs its own message loop, in which ticks keep arriving.
  if (mInTick)
    return;
  mInTick = true;
  if (IEditorDelegate* delegate = GetDelegate())
    delegate->OnEditorTimer();
  SyncControlsToParameters();
  Redraw();
  mInTick = false;
}

void IGraphicsWin::Redraw()
{
  // Only what changed is drawn into the offscreen image, and only that part of the window is
  // repainted from it; the rest of the image still holds the picture.
  const std::vector<IRECT> areas = OnPartialFrame();
  if (!mWnd)
    return;
  const float scale = GetDrawScale();
  for (const IRECT& area : areas)
  {
    const RECT r = ToWindowRect(area, scale);
    InvalidateRect(mWnd, &r, FALSE);
  }
}

void IGraphicsWin::Paint()
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(mWnd, &paint);
  if (dc)
  {
    // The offscreen image is the picture; only the part the system asks for is copied.
    const RECT& r = paint.rcPaint;
    mGdiPlus->CopyToDC(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  EndPaint(mWnd, &paint);
}

void IGraphicsWin::OnWindowSizeChanged()
{
  if (!mWnd)
    return;
  SetWindowPos(mWnd, nullptr, 0, 0, WindowWidth(), WindowHeight(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  InvalidateRect(mWnd, nullptr, FALSE);
}

IMouseMod IGraphicsWin::ModifiersFrom(WPARAM wParam) const
{
  const auto keys = static_cast<unsigned>(GET_KEYSTATE_WPARAM(wParam));
  return IMouseMod((keys & MK_LBUTTON) != 0, (keys & MK_RBUTTON) != 0, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0,
                   (GetKeyState(VK_MENU) & 0x8000) != 0);
}

void IGraphicsWin::HandleButtonDown(WPARAM wParam, LPARAM lParam, bool right, bool doubleClick)
{
  const float scale = GetDrawScale();
  const float x = static_cast<float>(GET_X_LPARAM(lParam)) / scale;
  const float y = static_cast<float>(GET_Y_LPARAM(lParam)) / scale;
  SetFocus(mWnd);
  SetCapture(mWnd);
  mCaptured = true;
  mLastX = x;
  mLastY = y;
  // The key state also holds any other button already down (the left held on empty space when the
  // right goes down on a knob): the press names its own button alone, so that the drag it starts
  // ends with that button's release.
  IMouseMod mod = ModifiersFrom(wParam);
  mod.L = !right;
  mod.R = right;
  if (doubleClick)
    OnMouseDblClick(x, y, mod);
  else
    OnMouseDown(x, y, mod);
}

void IGraphicsWin::HandleButtonUp(WPARAM wParam, LPARAM lParam, bool right)
{
  if (!mCaptured)
    return;
  const float scale = GetDrawScale();
  const float x = static_cast<float>(GET_X_LPARAM(lParam)) / scale;
  const float y = static_cast<float>(GET_Y_LPARAM(lParam)) / scale;
  // The button that went up is no longer in the key state; the control is told which it was.
  IMouseMod mod = ModifiersFrom(wParam);
  mod.L = !right;
  mod.R = right;
  OnMouseUp(x, y, mod);
  // The window keeps the capture while any button is held. Released after the control has had its
  // release, so that the capture change this sends finds no drag left to end.
  const unsigned keys = static_cast<unsigned>(GET_KEYSTATE_WPARAM(wParam));
  if (mCaptured && mWnd && (keys & (MK_LBUTTON | MK_RBUTTON)) == 0)
  {
    mCaptured = false;
    ReleaseCapture();
  }
}

void IGraphicsWin::HandleMouseMove(WPARAM wParam, LPARAM lParam)
{
  const float scale = GetDrawScale();
  const float x = static_cast<float>(GET_X_LPARAM(lParam)) / scale;
  const float y = static_cast<float>(GET_Y_LPARAM(lParam)) / scale;
  const IMouseMod mod = ModifiersFrom(wParam);
  if (mCaptured)
  {
    if (x != mLastX || y != mLastY)
      OnMouseDrag(x, y, x - mLastX, y - mLastY, mod);
  }
  else
  {
    if (!mTrackingLeave)
    {
      TRACKMOUSEEVENT track{};
      track.cbSize = sizeof(track);
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = mWnd;
      mTrackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    OnMouseOver(x, y, mod);
  }
  mLastX = x;
  mLastY = y;
}

void IGraphicsWin::HandleWheel(WPARAM wParam, LPARAM lParam)
{
  // Wheel positions come in screen coordinates.
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(mWnd, &at);
  const float scale = GetDrawScale();
  const float delta = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
  OnMouseWheel(static_cast<float>(at.x) / scale, static_cast<float>(at.y) / scale, ModifiersFrom(wParam), delta);
}

LRESULT IGraphicsWin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message)
  {
    case WM_TIMER:
      if (wParam == kTimerID)
        OnTimerTick();
      return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1; // the picture covers everything
    case WM_LBUTTONDOWN: HandleButtonDown(wParam, lParam, false, false); return 0;
    case WM_RBUTTONDOWN: HandleButtonDown(wParam, lParam, true, false); return 0;
    case WM_LBUTTONDBLCLK: HandleButtonDown(wParam, lParam, false, true); return 0;
    case WM_RBUTTONDBLCLK: HandleButtonDown(wParam, lParam, true, true); return 0;
    case WM_LBUTTONUP: HandleButtonUp(wParam, lParam, false); return 0;
    case WM_RBUTTONUP: HandleButtonUp(wParam, lParam, true); return 0;
    case WM_MOUSEMOVE: HandleMouseMove(wParam, lParam); return 0;
    case WM_MOUSELEAVE:
      mTrackingLeave = false;
      OnMouseOut();
      return 0;
    case WM_MOUSEWHEEL: HandleWheel(wParam, lParam); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a menu, the host, the system): the release will never
      // come here, so the drag ends now as a release would.
      if (reinterpret_cast<HWND>(lParam) != mWnd && mCaptured)
      {
        mCaptured = false;
        ReleaseMouseCapture();
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT)
      {
        SetCursor(mPlatform->CurrentCursor());
        return TRUE;
      }
      break;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_DESTROY:
    {
      // The host destroyed the window (or its own, with this one inside) before closing the editor:
      // the drag ends and the editor draws offscreen until the host closes it, which then has no
      // window left to destroy.
      HWND window = mWnd;
      ForgetWindow();
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      if (message == kDpiChangedMessage)
      {
        const float scale = static_cast<float>(LOWORD(wParam)) / kDefaultDpi;
        if (scale > 0.f)
          SetDrawScale(scale);
        return 0;
      }
      break;
  }
  return DefWindowProcW(mWnd, message, wParam, lParam);
}

LRESULT CALLBACK IGraphicsWin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NCCREATE)
  {
    // The first message of a child window: from here on, during CreateWindowExW, the window is the
    // editor's.
    auto* creator = static_cast<IGraphicsWin*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    if (creator)
      creator->mWnd = hwnd;
  }
  auto* graphics = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages of a window the editor let go of (or never took) get the defaults.
  if (!graphics || graphics->mWnd != hwnd)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  return graphics->HandleMessage(message, wParam, lParam);
}
