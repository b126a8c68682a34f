/*
 * Checks UTF-8 byte by byte. SequenceLength accepts a sequence only if its lead byte, length and
 * second-byte range are valid. SanitiseUtf8 copies each valid sequence and replaces a rejected
 * lead byte with a single '?'. It then resumes at the next byte, so one bad sequence can become
 * several '?'.
 */
#include "framework/graphics/Utf8.h"

#include <algorithm>

namespace
{
// The length of the well-formed sequence starting at text[i], or 0 when there is none.
std::size_t SequenceLength(const std::string& text, std::size_t i)
{
  // Bytes are read as unsigned so that comparisons with 0x80 and above hold where char is signed.
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // The lead bytes 0xC0 and 0xC1 fall through to 0, since they could only start overlong two-byte
  // forms.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
  {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0; // overlong below U+0800
    if (lead == 0xED)
      high = 0x9F; // UTF-16 surrogates
  }
  else if (lead >= 0xF0 && lead <= 0xF4)
  {
    length = 4;
    if (lead == 0xF0)
      low = 0x90; // overlong below U+10000
    if (lead == 0xF4)
      high = 0x8F; // above U+10FFFF
  }
  else
    return 0;
  // A sequence cut off by the end of the text is rejected, not read past the end.
  if (i + length > text.size())
    return 0;
  const unsigned char second = byte(i + 1);
  if (second < low || second > high)
    return 0;
  // Only the second byte has a narrowed range; later bytes need only be continuation bytes,
  // 10xxxxxx.
  for (std::size_t k = 2; k < length; ++k)
  {
    if ((byte(i + k) & 0xC0) != 0x80)
      return 0;
  }
  return length;
}
} // namespace

std::string SanitiseUtf8(const std::string& text)
{
  std::string clean;
  clean.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size())
  {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0)
    {
      clean += '?';
      ++i;
      continue;
    }
    clean.append(text, i, length);
    i += length;
  }
  return clean;
}

int CountUtf8CodePoints(const std::string& text)
{
  // Counts every byte that is not a continuation byte. For example, C3 A9 counts as 1. The count
  // is exact only for well-formed input.
  return static_cast<int>(
    std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
