#pragma once

// The Windows headers and GDI+'s flat API, with the Windows min/max macros kept out of the way.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The drawing interface has a DrawText of its own.
#undef DrawText

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

namespace GdiPlusFlat = Gdiplus::DllExports;

// GDI+ is started once per process while any user holds a session; the last one to go shuts it
// down. UI thread only.
class GdiPlusSession
{
public:
  GdiPlusSession();
  ~GdiPlusSession();
  GdiPlusSession(const GdiPlusSession&) = delete;
  GdiPlusSession& operator=(const GdiPlusSession&) = delete;

  bool Started() const;
};
