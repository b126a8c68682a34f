/*
 * Converts between UTF-8 and UTF-16. Utf8ToField decodes one code point at a time with
 * NextCodePoint and writes UTF-16 units, splitting code points above U+FFFF into surrogate pairs.
 * Utf16ToUtf8 joins pairs again and encodes each code point with AppendUtf8. Malformed input on
 * either side becomes U+FFFD and conversion goes on.
 */
#include "framework/formats/vst3/Vst3Text.h"

#include <cstring>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text at pos; malformed bytes give U+FFFD and advance by one.
char32_t NextCodePoint(const unsigned char* text, std::size_t& pos)
{
  const unsigned char lead = text[pos];
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80)
  {
    ++pos;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0)
    extra = 1, cp = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    extra = 2, cp = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    extra = 3, cp = lead & 0x07;
  else
  {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i)
  {
    // A terminating zero byte fails the continuation check, so a sequence cut short by the end of
    // the text never reads past the terminator.
    const unsigned char next = text[pos + static_cast<std::size_t>(i)];
    if ((next & 0xC0) != 0x80)
    {
      // Advancing one byte lets the offending byte be tried again as a lead byte.
      ++pos;
      return kReplacement;
    }
    // E2 82 AC: cp starts at 0x2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return kReplacement;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800)
  {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
} // namespace

void Utf8ToField(const char* text, Steinberg::char16* field, std::size_t capacity)
{
  if (!field || capacity == 0)
    return;
  // Zeroing first guarantees the terminator and the zero padding after the text.
  std::memset(field, 0, capacity * sizeof(Steinberg::char16));
  if (!text)
    return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t pos = 0;
  std::size_t used = 0;
  while (bytes[pos] != 0)
  {
    const char32_t cp = NextCodePoint(bytes, pos);
    const std::size_t units = cp >= 0x10000 ? 2 : 1;
    // The >= keeps one unit for the terminator: with capacity 4 and 2 units used, a pair stops the
    // loop rather than being split.
    if (used + units >= capacity)
      break;
    if (units == 2)
    {
      // U+1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
      field[used++] = static_cast<Steinberg::char16>(0xD800 + ((cp - 0x10000) >> 10));
      field[used++] = static_cast<Steinberg::char16>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    else
      field[used++] = static_cast<Steinberg::char16>(cp);
  }
}

std::string Utf16ToUtf8(const Steinberg::char16* text, std::size_t maxUnits)
{
  std::string out;
  if (!text)
    return out;
  for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i)
  {
    const char32_t unit = text[i];
    // i + 1 < maxUnits keeps the look at the low half inside the bound.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < maxUnits && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00));
      ++i;
    }
    else if (unit >= 0xD800 && unit <= 0xDFFF)
      AppendUtf8(out, kReplacement);
    else
      AppendUtf8(out, unit);
  }
  return out;
}
