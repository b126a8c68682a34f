#pragma once

#include <cstddef>

// Writes the whole-number part of value (truncated towards zero) as decimal text into buffer, as
// "%d" writes an int; values beyond the int range are written in full all the same, and a value
// that is no number (NaN) as an empty text. The buffer should hold 48 characters for any value.
void FormatWholeNumber(double value, char* buffer, std::size_t size);
