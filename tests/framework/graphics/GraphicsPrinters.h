#pragma once

#include <ostream>

#include "framework/graphics/IColor.h"
#include "framework/graphics/IRECT.h"

// Readable failure messages for the graphics value types.
inline void PrintTo(const IRECT& r, std::ostream* os)
{
  *os << "IRECT(" << r.L << ", " << r.T << ", " << r.R << ", " << r.B << ")";
}

inline void PrintTo(const IColor& c, std::ostream* os)
{
  *os << "IColor(" << c.A << ", " << c.R << ", " << c.G << ", " << c.B << ")";
}
