/*
 * Reads and writes whole files in binary mode, so no newline translation alters the bytes. On
 * Windows, the UTF-8 path is first converted to UTF-16 for _wfopen.
 */
#include "framework/core/FileIO.h"

#include <cstdio>

#if defined(_WIN32)
#include <windows.h>

#include <string>
#endif

namespace
{
std::FILE* OpenFile(const char* path, bool forWriting)
{
#if defined(_WIN32)
  // With -1 as input length, the count includes the terminating null. Invalid UTF-8 makes this
  // size query fail, so the open gives null.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (length <= 0)
    return nullptr;
  std::wstring widePath(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, widePath.data(), length);
  return _wfopen(widePath.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path, forWriting ? "wb" : "rb");
#endif
}
} // namespace

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
  bytes.clear();
  if (!path || !*path)
    return false;
  std::FILE* file = OpenFile(path, false);
  if (!file)
    return false;
  bool ok = true;
  std::uint8_t buffer[4096];
  for (;;)
  {
    const std::size_t n = std::fread(buffer, 1, sizeof(buffer), file);
    // The size never exceeds maxBytes, so the subtraction cannot wrap. For example, with maxBytes
    // 4096 and a 5000-byte file, the first read of 4096 fits. The next read of 904 exceeds 0 and
    // fails. A file of exactly 4096 ends with a read of 0 and succeeds.
    if (n > maxBytes - bytes.size())
    {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (n < sizeof(buffer))
    {
      // A short read means end of file or an error, and only an error makes the read fail.
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  if (!ok)
    bytes.clear();
  return ok;
}

bool WriteWholeFile(const char* path, const std::vector<std::uint8_t>& bytes)
{
  if (!path || !*path)
    return false;
  std::FILE* file = OpenFile(path, true);
  if (!file)
    return false;
  // An empty vector writes nothing but still creates or truncates the file.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A failing close can lose buffered data, so it counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
