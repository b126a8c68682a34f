#pragma once

#include <X11/Xlib.h>

// Ends every X error of one display connection there, before Xlib's error handler (the host's, or
// Xlib's own, which ends the process) hears of it; the program's other connections and its handler
// are left as they are. For the editor's private connection: the host may destroy the editor's
// window (or its own, with the editor's inside) at any moment, and the requests already on their
// way then fail. A request that waits for a reply answers as failed.
void AbsorbConnectionErrors(Display* display);
