/*
 * Converts between UTF-8 and Windows UTF-16 text with the usual two calls: one to measure the
 * result, one to write it. Empty input, or a conversion that reports no length, yields an empty
 * string.
 */
#include "framework/graphics/win/WideText.h"

#include "framework/graphics/Utf8.h"
#include "framework/graphics/win/GdiPlus.h"

std::wstring ToWide(const std::string& utf8)
{
  // Only ToWide sanitises; malformed bytes are replaced before conversion.
  const std::string clean = SanitiseUtf8(utf8);
  if (clean.empty())
    return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, clean.data(), static_cast<int>(clean.size()), nullptr, 0);
  if (length <= 0)
    return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  // The string was sized to the measured length, so no terminator space is needed.
  MultiByteToWideChar(CP_UTF8, 0, clean.data(), static_cast<int>(clean.size()), wide.data(), length);
  return wide;
}

std::string ToUtf8(const std::wstring& wide)
{
  if (wide.empty())
    return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0)
    return std::string();
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}
