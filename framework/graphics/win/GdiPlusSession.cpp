#include "framework/graphics/win/GdiPlus.h"

namespace
{
// UI thread only, like every editor object, so plain counters suffice.
int gSessionCount = 0;
ULONG_PTR gToken = 0;
bool gStarted = false;
} // namespace

GdiPlusSession::GdiPlusSession()
{
  if (gSessionCount++ == 0)
  {
    Gdiplus::GdiplusStartupInput input;
    gStarted = Gdiplus::GdiplusStartup(&gToken, &input, nullptr) == Gdiplus::Ok;
  }
}

GdiPlusSession::~GdiPlusSession()
{
  if (--gSessionCount == 0 && gStarted)
  {
    Gdiplus::GdiplusShutdown(gToken);
    gStarted = false;
  }
}

bool GdiPlusSession::Started() const { return gStarted; }
