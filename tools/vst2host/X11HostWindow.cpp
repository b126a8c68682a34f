/*
 * Implements the X11 host window on its own display connection. Open connects, then creates and
 * maps a window that receives WM_DELETE_WINDOW requests; Close destroys the popup and the window
 * and closes the connection. Destroy removes only the window and keeps the connection, so later
 * Editor and CaptureEditor calls return nothing. Most calls that change the server end with XSync,
 * so the change is done on return; this matters because the editor draws through a different
 * connection. HandleEvents drains the queue and turns a delete request into a flag, and
 * CaptureEditor converts pixels through the image's colour masks.
 */
#include "tools/vst2host/X11HostWindow.h"

#if !defined(_WIN32)
#include <X11/Xutil.h>

namespace
{
// The lowest set bit of a colour mask, to shift a channel down to 0..255.
int ShiftOf(unsigned long mask)
{
  // For a mask of 0xFF0000 the loop shifts 16 times and returns 16; a zero mask returns 0.
  int shift = 0;
  while (mask && (mask & 1ul) == 0)
  {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
} // namespace

X11HostWindow::~X11HostWindow()
{
  Close();
}

bool X11HostWindow::Open(int width, int height, const char* title, std::string& error)
{
  Close();
  // nullptr opens the display named by the DISPLAY environment variable.
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay)
  {
    error = "no X display can be opened (is DISPLAY set?)";
    return false;
  }
  const int screen = DefaultScreen(mDisplay);
  mWindow = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, BlackPixel(mDisplay, screen),
                                BlackPixel(mDisplay, screen));
  XStoreName(mDisplay, mWindow, title);
  // Registering WM_DELETE_WINDOW makes the window manager send a ClientMessage on close, which
  // HandleEvents turns into mClosedByUser.
  mDeleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(mDisplay, mWindow, &mDeleteWindow, 1);
  XMapWindow(mDisplay, mWindow);
  // Waits until the server has created and mapped the window, so its id is usable from the
  // editor's own connection.
  XSync(mDisplay, False);
  mClosedByUser = false;
  return true;
}

void X11HostWindow::Close()
{
  if (mDisplay)
  {
    // The popup goes first, while the connection it was made on is still open.
    HidePopup();
    if (mWindow)
      XDestroyWindow(mDisplay, mWindow);
    XCloseDisplay(mDisplay);
  }
  mWindow = 0;
  mDisplay = nullptr;
}

void X11HostWindow::Destroy()
{
  // Also returns when no display was ever opened, since mWindow is then 0.
  if (!mWindow)
    return;
  HidePopup();
  XDestroyWindow(mDisplay, mWindow);
  XSync(mDisplay, False);
  mWindow = 0;
}

::Window X11HostWindow::Editor() const
{
  if (!mDisplay || !mWindow)
    return 0;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(mDisplay, mWindow, &root, &parent, &children, &count))
    return 0;
  // Takes the first child that XQueryTree lists; the list is freed whether or not it has entries.
  const ::Window first = count > 0 ? children[0] : 0;
  if (children)
    XFree(children);
  return first;
}

void X11HostWindow::EditorSize(int& width, int& height) const
{
  width = height = 0;
  XWindowAttributes attributes{};
  const ::Window editor = Editor();
  // A nonzero editor implies an open display, so mDisplay is valid here.
  if (editor && XGetWindowAttributes(mDisplay, editor, &attributes))
  {
    width = attributes.width;
    height = attributes.height;
  }
}

void X11HostWindow::Size(int& width, int& height) const
{
  width = height = 0;
  XWindowAttributes attributes{};
  if (mWindow && XGetWindowAttributes(mDisplay, mWindow, &attributes))
  {
    width = attributes.width;
    height = attributes.height;
  }
}

void X11HostWindow::Resize(int width, int height)
{
  if (!mWindow || width <= 0 || height <= 0)
    return;
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(mDisplay, False);
}

void X11HostWindow::SetVisible(bool visible)
{
  if (!mWindow)
    return;
  if (visible)
    XMapWindow(mDisplay, mWindow);
  else
    XUnmapWindow(mDisplay, mWindow);
  XSync(mDisplay, False);
}

void X11HostWindow::ShowPopup(int x, int y, int width, int height)
{
  if (!mWindow || width <= 0 || height <= 0)
    return;
  HidePopup();
  const int screen = DefaultScreen(mDisplay);
  const ::Window root = RootWindow(mDisplay, screen);
  int rootX = x;
  int rootY = y;
  ::Window child = 0;
  // Converts x, y from the host window's coordinates to the root window's, where the popup is
  // created.
  XTranslateCoordinates(mDisplay, mWindow, root, x, y, &rootX, &rootY, &child);
  // Override-redirect: placed and mapped at once, with no window manager in between, as menus and
  // tooltips are.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(mDisplay, screen);
  mPopup = XCreateWindow(mDisplay, root, rootX, rootY, static_cast<unsigned>(width), static_cast<unsigned>(height),
                         0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                         &attributes);
  // Raised on map so that it sits above the editor.
  XMapRaised(mDisplay, mPopup);
  XSync(mDisplay, False);
}

void X11HostWindow::HidePopup()
{
  if (!mPopup)
    return;
  XDestroyWindow(mDisplay, mPopup);
  XSync(mDisplay, False);
  mPopup = 0;
}

bool X11HostWindow::HandleEvents()
{
  while (mDisplay && XPending(mDisplay) > 0)
  {
    XEvent event;
    XNextEvent(mDisplay, &event);
    // Only the delete request matters; every other pending event is taken off the queue and
    // dropped.
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == mDeleteWindow)
      mClosedByUser = true;
  }
  return !mClosedByUser;
}

std::vector<std::uint32_t> X11HostWindow::CaptureEditor(int& width, int& height) const
{
  std::vector<std::uint32_t> pixels;
  width = height = 0;
  const ::Window editor = Editor();
  XWindowAttributes attributes{};
  if (!editor || !XGetWindowAttributes(mDisplay, editor, &attributes) || attributes.width <= 0 || attributes.height <= 0)
    return pixels;
  // The editor draws through its own connection: wait until the server has done what both asked.
  XSync(mDisplay, False);
  XImage* image = XGetImage(mDisplay, editor, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image)
    return pixels;
  width = attributes.width;
  height = attributes.height;
  // Each shift brings a masked channel down to bit 0, and & 0xFF keeps 8 bits. With a red mask of
  // 0xFF0000 and pixel 0x123456, red is 0x120000 >> 16 = 0x12.
  const int redShift = ShiftOf(image->red_mask);
  const int greenShift = ShiftOf(image->green_mask);
  const int blueShift = ShiftOf(image->blue_mask);
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
  {
    for (int x = 0; x < width; ++x)
    {
      // XGetPixel reads one pixel at a time, whatever the image's depth and byte order.
      const unsigned long value = XGetPixel(image, x, y);
      const auto channel = [value](unsigned long mask, int shift) {
        return static_cast<std::uint32_t>(((value & mask) >> shift) & 0xFFu);
      };
      // A window is opaque.
      pixels.push_back(0xFF000000u | channel(image->red_mask, redShift) << 16 |
                       channel(image->green_mask, greenShift) << 8 | channel(image->blue_mask, blueShift));
    }
  }
  // Frees the image and its pixel data.
  XDestroyImage(image);
  return pixels;
}
#endif
