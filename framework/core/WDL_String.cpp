/*
 * Set replaces the text and Append extends it, both bounded by maxLength, where zero or less means
 * unlimited. SetFormatted instead yields empty text for such a maxLength.
 */
#include "framework/core/WDL_String.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
std::size_t BoundedLength(const char* text, int maxLength)
{
  const std::size_t length = std::strlen(text);
  if (maxLength > 0 && length > static_cast<std::size_t>(maxLength))
    return static_cast<std::size_t>(maxLength);
  return length;
}
} // namespace

void WDL_String::Set(const char* text, int maxLength)
{
  mText.clear();
  Append(text, maxLength);
}

void WDL_String::Append(const char* text, int maxLength)
{
  if (!text)
    return;
  mText.append(text, BoundedLength(text, maxLength));
}

void WDL_String::SetFormatted(int maxLength, const char* format, ...)
{
  mText.clear();
  if (!format || maxLength <= 0)
    return;
  // vsnprintf always writes a terminator, so longer output is cut to maxLength bytes; for example,
  // maxLength 3 with "hello" gives "hel".
  std::vector<char> buffer(static_cast<std::size_t>(maxLength) + 1);
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  mText = buffer.data();
}
