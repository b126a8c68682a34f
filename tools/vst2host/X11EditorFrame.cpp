#include "tools/vst2host/X11EditorFrame.h"

#if !defined(_WIN32)
#include <chrono>
#include <thread>

#include <X11/Xutil.h>

namespace
{
constexpr int kIdleMilliseconds = 50;

// The lowest set bit of a colour mask, to shift a channel down to 0..255.
int ShiftOf(unsigned long mask)
{
  int shift = 0;
  while (mask && (mask & 1ul) == 0)
  {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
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
  if (mEffect.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
  {
    error = "the effect gives no editor size";
    return false;
  }
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay)
  {
    error = "no X display can be opened (is DISPLAY set?)";
    return false;
  }
  const int screen = DefaultScreen(mDisplay);
  const unsigned width = static_cast<unsigned>(rect->right - rect->left);
  const unsigned height = static_cast<unsigned>(rect->bottom - rect->top);
  mFrame = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0, width, height, 0,
                               BlackPixel(mDisplay, screen), BlackPixel(mDisplay, screen));
  XStoreName(mDisplay, mFrame, "VardelQ5870");
  mDeleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(mDisplay, mFrame, &mDeleteWindow, 1);
  XMapWindow(mDisplay, mFrame);
  XSync(mDisplay, False);
  mClosedByUser = false;
  // The editor makes its window inside ours on its own display connection: ours must exist first.
  if (mEffect.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(mFrame))) == 0)
  {
    error = "the effect opened no editor";
    Close();
    return false;
  }
  mEditorOpen = true;
  return true;
}

void X11EditorFrame::Close()
{
  if (mEditorOpen)
    mEffect.Dispatch(effEditClose);
  mEditorOpen = false;
  if (mDisplay)
  {
    if (mFrame)
      XDestroyWindow(mDisplay, mFrame);
    XCloseDisplay(mDisplay);
  }
  mFrame = 0;
  mDisplay = nullptr;
}

::Window X11EditorFrame::Editor() const
{
  if (!mDisplay || !mFrame)
    return 0;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(mDisplay, mFrame, &root, &parent, &children, &count))
    return 0;
  const ::Window first = count > 0 ? children[0] : 0;
  if (children)
    XFree(children);
  return first;
}

void X11EditorFrame::EditorSize(int& width, int& height) const
{
  width = height = 0;
  XWindowAttributes attributes{};
  const ::Window editor = Editor();
  if (editor && XGetWindowAttributes(mDisplay, editor, &attributes))
  {
    width = attributes.width;
    height = attributes.height;
  }
}

bool X11EditorFrame::Pump(int milliseconds)
{
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (mDisplay && !mClosedByUser && Clock::now() < end)
  {
    while (XPending(mDisplay) > 0)
    {
      XEvent event;
      XNextEvent(mDisplay, &event);
      if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == mDeleteWindow)
        mClosedByUser = true;
    }
    if (mEditorOpen)
      mEffect.Dispatch(effEditIdle);
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMilliseconds));
  }
  return !mClosedByUser;
}

std::vector<std::uint32_t> X11EditorFrame::Capture(int& width, int& height) const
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
  const int redShift = ShiftOf(image->red_mask);
  const int greenShift = ShiftOf(image->green_mask);
  const int blueShift = ShiftOf(image->blue_mask);
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
  {
    for (int x = 0; x < width; ++x)
    {
      const unsigned long value = XGetPixel(image, x, y);
      const auto channel = [value](unsigned long mask, int shift) {
        return static_cast<std::uint32_t>(((value & mask) >> shift) & 0xFFu);
      };
      // A window is opaque.
      pixels.push_back(0xFF000000u | channel(image->red_mask, redShift) << 16 |
                       channel(image->green_mask, greenShift) << 8 | channel(image->blue_mask, blueShift));
    }
  }
  XDestroyImage(image);
  return pixels;
}
#endif
