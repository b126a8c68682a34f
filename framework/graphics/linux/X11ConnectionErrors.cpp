#include "framework/graphics/linux/X11ConnectionErrors.h"

// Xlib's extension interface (XESetWireToError) lives in its internal header, whose macros (min,
// max, Data, ...) clash with the standard library's names: this file includes nothing else.
#include <X11/Xlibint.h>

namespace
{
// Answering False drops the error before the error handler.
Bool DropError(Display*, XErrorEvent*, xError*)
{
  return False;
}
} // namespace

void AbsorbConnectionErrors(Display* display)
{
  // Xlib turns every error of the connection from its wire form through the procedure set for its
  // code, whether it is read while a request waits for its reply or among the events. (The
  // connection's extension error hook, XESetError, would hear only the former.)
  if (!display)
    return;
  for (int code = 0; code < 256; ++code)
    XESetWireToError(display, code, &DropError);
}
