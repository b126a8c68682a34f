#include "framework/graphics/linux/X11Window.h"

#include <algorithm>
#include <cmath>

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/linux/X11ConnectionErrors.h"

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
  // Cairo's device for a connection is made with its first surface there and lives until the
  // connection closes. Making it decides, once, whether pictures can go through shared memory: cairo
  // tries to attach a segment and watches for the error with a handler of its own. The server
  // refuses (a display over TCP: ssh -X, VNC, a container) with an error that must reach that
  // handler, or cairo takes shared memory for working and every picture it sends fails. So the
  // device is made first, on the root window.
  cairo_surface_destroy(
    cairo_xlib_surface_create(mDisplay, RootWindow(mDisplay, screen), DefaultVisual(mDisplay, screen), 1, 1));
  // Otherwise the connection would hand its errors to the host's handler (or to Xlib's, which ends
  // the host) whenever the host destroys its window first.
  AbsorbConnectionErrors(mDisplay);
  const ::Window parentWindow = parent ? static_cast<::Window>(parent) : RootWindow(mDisplay, screen);
  mWindow = XCreateSimpleWindow(mDisplay, parentWindow, 0, 0, static_cast<unsigned>(pixelWidth),
                                static_cast<unsigned>(pixelHeight), 0, BlackPixel(mDisplay, screen),
                                BlackPixel(mDisplay, screen));
  XSelectInput(mDisplay, mWindow,
               ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                 StructureNotifyMask);
  // A parent that names no window (or is already gone) leaves no window to show.
  if (!WatchParents())
  {
    mWindow = 0;
    return;
  }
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
  // Once the window is destroyed, what follows in the queue is of no use.
  while (IsOpen() && XPending(mDisplay) > 0)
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
        // While buttons are held the window has the pointer grabbed, and its events keep coming
        // wherever the pointer goes: past the edge of a host window that clips the editor, under a
        // window the host shows over it. Only a crossing that ends the grab ends the drag.
        if (mButtonsHeld != 0 && event.xcrossing.mode == NotifyUngrab)
          EndDrag();
        if (mButtonsHeld == 0)
          mGraphics.OnMouseOut();
        break;
      case UnmapNotify:
        // The server ends the grab of a window that stops being viewable (its host hid or unmapped
        // it, or a parent); read in order, this says so even when the window is viewable again by
        // now.
        if (mButtonsHeld != 0 && IsWindowOrParent(event.xunmap.window))
          EndDrag();
        break;
      case DestroyNotify:
        if (IsWindowOrParent(event.xdestroywindow.window))
          ForgetWindow();
        break;
      case ReparentNotify:
        // Its parents changed (a window manager framed the host's window): the new ones are watched.
        // A new parent unmapped before this event is read goes unheard; the drag then ends at the
        // window's next press, release or motion, whose state no longer holds the button (or at
        // the close).
        if (IsWindowOrParent(event.xreparent.window))
          WatchParents();
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == mDeleteWindow)
          mCloseRequested = true;
        break;
      default: break;
    }
  }
  return exposed && IsOpen();
}

bool X11Window::WatchParents()
{
  mParents.clear();
  ::Window window = mWindow;
  while (window)
  {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(mDisplay, window, &root, &parent, &children, &count))
      return false;
    if (children)
      XFree(children);
    if (parent == root || parent == 0)
      break;
    XSelectInput(mDisplay, parent, StructureNotifyMask);
    mParents.push_back(parent);
    window = parent;
  }
  return true;
}

bool X11Window::IsWindowOrParent(::Window window) const
{
  return window == mWindow || std::find(mParents.begin(), mParents.end(), window) != mParents.end();
}

void X11Window::EndDrag()
{
  mButtonsHeld = 0;
  mGraphics.ReleaseMouseCapture();
}

void X11Window::ForgetWindow()
{
  // The host destroyed the window (or its own, with this one inside): no drawing, cursor or size
  // request may name it again. Its picture goes now; closing is then just the connection's end.
  if (mSurface)
    cairo_surface_destroy(mSurface);
  mSurface = nullptr;
  mWindow = 0;
  mParents.clear();
  // The grab went with the window; the controls' cursor changes as the drag ends reach nothing.
  EndDrag();
}

void X11Window::ReleaseButtonsUpElsewhere(unsigned int state)
{
  for (const unsigned int mask : {Button1Mask, Button3Mask})
  {
    if ((mButtonsHeld & mask) != 0 && (state & mask) == 0)
    {
      mButtonsHeld &= ~mask;
      mGraphics.OnMouseUp(mLastX, mLastY, ModifiersOf(state, mask == Button1Mask, mask == Button3Mask));
    }
  }
}

void X11Window::HandleButton(const XButtonEvent& event, bool press)
{
  const float scale = mGraphics.GetDrawScale();
  const float x = static_cast<float>(event.x) / scale;
  const float y = static_cast<float>(event.y) / scale;
  const IMouseMod mod = ModifiersOf(event.state, event.button == Button1, event.button == Button3);
  ReleaseButtonsUpElsewhere(event.state);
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
  ReleaseButtonsUpElsewhere(event.state);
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
