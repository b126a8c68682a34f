#pragma once

#include <string>

// A growable, always NUL-terminated text. Growth is left to std::string; the granularity the
// framework's callers pass is accepted as a capacity hint.
class WDL_String
{
public:
  explicit WDL_String(int granularity = 1024) { mText.reserve(granularity > 0 ? static_cast<std::size_t>(granularity) : 0); }
  WDL_String(const char* text) { Set(text); }

  // Copies text, at most maxLength bytes of it when maxLength > 0; null sets the empty text.
  void Set(const char* text, int maxLength = 0);
  void Append(const char* text, int maxLength = 0);
  // printf-style, limited to maxLength bytes (without the terminator).
  void SetFormatted(int maxLength, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }
  void Clear() { mText.clear(); }

private:
  std::string mText;
};
