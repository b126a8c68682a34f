/*
 * Writes a double's truncated whole part as decimal text, empty for NaN.
 */
#include "editor/WholeNumberText.h"

#include <climits>
#include <cmath>
#include <cstdio>

void FormatWholeNumber(double value, char* buffer, std::size_t size)
{
  if (!buffer || size == 0)
    return;
  if (std::isnan(value))
  {
    buffer[0] = '\0';
    return;
  }
  const double whole = std::trunc(value);
  // Casting beyond the int range is undefined, so larger values print through "%.0f" instead.
  if (whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX))
    std::snprintf(buffer, size, "%d", static_cast<int>(whole));
  else
    std::snprintf(buffer, size, "%.0f", whole);
}
