#include "framework/graphics/linux/X11Window.h"

#include <cmath>

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>

#include "framework/graphics/IGraphics.h"

namespace
{
// Two presses closer than this in time and space make a double click.
constexpr Time kDoubleClickMilliseconds = 300;
constexpr float kDoubleClickDistance = 4.f;

constexpr unsigned int kAnyButtonMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// A press or release names its own button; a motion names the buttons held.
IMouseMod ModifiersOf(unsigned int state, bool left, bool right)
{
  return IMouseMod(left, right, (state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0);
}

unsigned int MaskOf(unsigned int button)
{
  return button == Button1 ? Button1Mask : button == Button3 ? Button3Mask : 0u;
}

unsigned int FontCursorFor(ECursor cursor)
{
  switch (cursor)
  {
    case ECursor::IBeam: return XC_xterm;
    case ECursor::Wait:
    case ECursor::AppStarting: return XC_watch;
    case ECursor::Cross: return XC_crosshair;
    case ECursor::UpArrow: return XC_sb_up_arrow;
    case ECursor::SizeNWSE: return XC_bottom_right_corner;
    case ECursor::SizeNESW: return XC_bottom_left_corner;
    case ECursor::SizeWE: return XC_sb_h_double_arrow;
    case ECursor::SizeNS: return XC_sb_v_double_arrow;
    case ECursor::SizeAll: return XC_fleur;
    case ECursor::No: return XC_X_cursor;
    case ECursor::Hand: return XC_hand2;
    case ECursor::Help: return XC_question_arrow;
    case ECursor::Arrow: break;
  }
  return XC_left_ptr;
}
} // namespace

X11Window::X11Window(IGraphics& graphics, std::uintptr_t parent, int pixelWidth, int pixelHeight,
                     const std::string& title)
  : mGraphics(graphics)
{
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay)
    return;
  const int screen = DefaultScreen(mDisplay);
  const ::Window parentWindow = parent ? static_cast<::Window>(parent) : RootWindow(mDisplay, screen);
  mWindow = XCreateSimpleWindow(mDisplay, parentWindow, 0, 0, static_cast<unsigned>(pixelWidth),
                                static_cast<unsigned>(pixelHeight), 0, BlackPixel(mDisplay, screen),
                                BlackPixel(mDisplay, screen));
  XSelectInput(mDisplay, mWindow,
               ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                 StructureNotifyMask);
  if (!parent)
  {
    XStoreName(mDisplay, mWindow, title.c_str());
    mDeleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(mDisplay, mWindow, &mDeleteWindow, 1);
    // The editor has a fixed size; the corner resizer changes it.
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = pixelWidth;
    hints.min_height = hints.max_height = pixelHeight;
    XSetWMNormalHints(mDisplay, mWindow, &hints);
  }
  mSurface = cairo_xlib_surface_create(mDisplay, mWindow, DefaultVisual(mDisplay, screen), pixelWidth, pixelHeight);
  XMapWindow(mDisplay, mWindow);
  XFlush(mDisplay);
}

X11Window::~X11Window()
{
  if (mSurface)
    cairo_surface_destroy(mSurface);
  if (mDisplay)
  {
    if (mCursor)
      XFreeCursor(mDisplay, mCursor);
    if (mBlankCursor)
      XFreeCursor(mDisplay, mBlankCursor);
    if (mWindow)
      XDestroyWindow(mDisplay, mWindow);
    XCloseDisplay(mDisplay);
  }
}

bool X11Window::ProcessEvents()
{
  bool exposed = false;
  if (!IsOpen())
    return false;
  while (XPending(mDisplay) > 0)
  {
    XEvent event;
    XNextEvent(mDisplay, &event);
    switch (event.type)
    {
      case Expose: exposed = true; break;
      case ButtonPress: HandleButton(event.xbutton, true); break;
      case ButtonRelease: HandleButton(event.xbutton, false); break;
      case MotionNotify: HandleMotion(event.xmotion); break;
      case LeaveNotify:
        if (mButtonsHeld != 0 && LostPointerGrab(event.xcrossing))
        {
          mButtonsHeld = 0;
          mGraphics.ReleaseMouseCapture();
        }
        if (mButtonsHeld == 0)
          mGraphics.OnMouseOut();
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == mDeleteWindow)
          mCloseRequested = true;
        break;
      default: break;
    }
  }
  return exposed;
}

bool X11Window::LostPointerGrab(const XCrossingEvent& event) const
{
  // While buttons are held the window has the pointer grabbed, and leaving it across an edge is
  // part of a drag. The grab ends early when it is taken over (an ungrab crossing) or when the
  // window becomes unviewable (its host hid or unmapped the parent): then the crossing looks
  // ordinary, but the pointer still lies within the window, which went away from under it (and may
  // be back by the time this is read). Either way the releases will never reach this window.
  if (event.mode == NotifyUngrab)
    return true;
  const bool pointerWithin = event.x >= 0 && event.y >= 0 && event.x < mGraphics.WindowWidth() &&
                             event.y < mGraphics.WindowHeight();
  if (pointerWithin)
    return true;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(mDisplay, mWindow, &attributes) == 0 || attributes.map_state != IsViewable;
}

void X11Window::HandleButton(const XButtonEvent& event, bool press)
{
  const float scale = mGraphics.GetDrawScale();
  const float x = static_cast<float>(event.x) / scale;
  const float y = static_cast<float>(event.y) / scale;
  const IMouseMod mod = ModifiersOf(event.state, event.button == Button1, event.button == Button3);
  if (event.button == Button4 || event.button == Button5)
  {
    if (press)
      mGraphics.OnMouseWheel(x, y, mod, event.button == Button4 ? 1.f : -1.f);
    return;
  }
  if (event.button != Button1 && event.button != Button3)
    return;
  if (!press)
  {
    mButtonsHeld &= ~MaskOf(event.button);
    mGraphics.OnMouseUp(x, y, mod);
    return;
  }
  // Two presses of the same button, close in time and space, with nothing held in between.
  const bool doubleClick = event.button == mLastPressButton && (event.state & kAnyButtonMask) == 0 &&
                           mButtonsHeld == 0 && event.time - mLastPressTime < kDoubleClickMilliseconds &&
                           std::fabs(x - mLastPressX) < kDoubleClickDistance &&
                           std::fabs(y - mLastPressY) < kDoubleClickDistance;
  mLastPressButton = doubleClick ? 0u : event.button;
  mLastPressTime = event.time;
  mLastPressX = x;
  mLastPressY = y;
  mButtonsHeld |= MaskOf(event.button);
  mLastX = x;
  mLastY = y;
  if (doubleClick)
    mGraphics.OnMouseDblClick(x, y, mod);
  else
    mGraphics.OnMouseDown(x, y, mod);
}

void X11Window::HandleMotion(const XMotionEvent& event)
{
  const float scale = mGraphics.GetDrawScale();
  const float x = static_cast<float>(event.x) / scale;
  const float y = static_cast<float>(event.y) / scale;
  const IMouseMod mod = ModifiersOf(event.state, (event.state & Button1Mask) != 0, (event.state & Button3Mask) != 0);
  if (mButtonsHeld != 0)
    mGraphics.OnMouseDrag(x, y, x - mLastX, y - mLastY, mod);
  else
    mGraphics.OnMouseOver(x, y, mod);
  mLastX = x;
  mLastY = y;
}

void X11Window::Present(cairo_surface_t* image)
{
  if (!IsOpen() || !image)
    return;
  cairo_surface_flush(image);
  // A view of the image's pixels without its device scale: copied pixel for pixel.
  cairo_surface_t* pixels = cairo_image_surface_create_for_data(
    cairo_image_surface_get_data(image), cairo_image_surface_get_format(image), cairo_image_surface_get_width(image),
    cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image));
  cairo_t* cr = cairo_create(mSurface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, pixels, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(pixels);
  cairo_surface_flush(mSurface);
  XFlush(mDisplay);
}

void X11Window::Resize(int pixelWidth, int pixelHeight)
{
  if (!IsOpen())
    return;
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = pixelWidth;
  hints.min_height = hints.max_height = pixelHeight;
  XSetWMNormalHints(mDisplay, mWindow, &hints);
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(pixelWidth), static_cast<unsigned>(pixelHeight));
  cairo_xlib_surface_set_size(mSurface, pixelWidth, pixelHeight);
  XFlush(mDisplay);
}

void X11Window::SetCursor(ECursor cursor)
{
  if (!IsOpen())
    return;
  if (mCursor)
    XFreeCursor(mDisplay, mCursor);
  mCursor = XCreateFontCursor(mDisplay, FontCursorFor(cursor));
  XDefineCursor(mDisplay, mWindow, mCursor);
  XFlush(mDisplay);
}

void X11Window::HideCursor(bool hide)
{
  if (!IsOpen())
    return;
  if (!hide)
  {
    XDefineCursor(mDisplay, mWindow, mCursor);
    XFlush(mDisplay);
    return;
  }
  if (!mBlankCursor)
  {
    static const char kNoBits[1] = {0};
    XColor black{};
    const Pixmap blank = XCreateBitmapFromData(mDisplay, mWindow, kNoBits, 1, 1);
    mBlankCursor = XCreatePixmapCursor(mDisplay, blank, blank, &black, &black, 0, 0);
    XFreePixmap(mDisplay, blank);
  }
  XDefineCursor(mDisplay, mWindow, mBlankCursor);
  XFlush(mDisplay);
}
