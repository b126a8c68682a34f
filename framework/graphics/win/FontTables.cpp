/*
 * Reads the family name and vertical metrics out of a raw TrueType or OpenType byte buffer by
 * walking its table directory. FindTable finds a tagged table among the 16-byte records after the
 * 12-byte header, and rejects any record whose offset and length run past the buffer. FamilyName
 * scans the name table's records for a Windows Unicode family entry. ReadFontTables calls
 * FindTable for 'name', 'head' and 'hhea' in turn and fills FontTables from them.
 */
#include "framework/graphics/win/FontTables.h"

#include <cstdint>
#include <cstring>

namespace
{
// Font data is big-endian: bytes 0x01 0x02 read as 0x0102.
std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t Read32(const unsigned char* p)
{
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

constexpr std::size_t kTableDirectoryOffset = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kNameRecordSize = 12;
constexpr std::uint16_t kFamilyNameID = 1;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kUnicodeBmpEncoding = 1;
constexpr std::uint16_t kUnicodeFullEncoding = 10;
} // namespace

namespace
{
// The table tagged tag: its start and length within data, checked to lie inside it.
bool FindTable(const unsigned char* data, std::size_t size, const char* tag, std::size_t& offset, std::size_t& length)
{
  if (!data || size < kTableDirectoryOffset)
    return false;
  // The table count sits at byte 4 of the header, and the whole directory's extent is checked
  // before any record is read.
  const std::size_t tableCount = Read16(data + 4);
  if (kTableDirectoryOffset + tableCount * kTableRecordSize > size)
    return false;
  for (std::size_t t = 0; t < tableCount; ++t)
  {
    const unsigned char* record = data + kTableDirectoryOffset + t * kTableRecordSize;
    if (std::memcmp(record, tag, 4) != 0)
      continue;
    offset = Read32(record + 8);
    length = Read32(record + 12);
    // Written as length <= size - offset so that the sum cannot overflow; offset 100 with length
    // 20 in a 110-byte buffer fails.
    return offset <= size && length <= size - offset;
  }
  return false;
}

std::wstring FamilyName(const unsigned char* table, std::size_t tableLength)
{
  if (tableLength < 6)
    return std::wstring();
  const std::size_t nameCount = Read16(table + 2);
  // String data starts at stringsOffset from the table start, and each record's own offset is
  // relative to it.
  const std::size_t stringsOffset = Read16(table + 4);
  if (6 + nameCount * kNameRecordSize > tableLength)
    return std::wstring();
  for (std::size_t n = 0; n < nameCount; ++n)
  {
    const unsigned char* name = table + 6 + n * kNameRecordSize;
    const std::uint16_t platform = Read16(name);
    const std::uint16_t encoding = Read16(name + 2);
    if (platform != kWindowsPlatform || (encoding != kUnicodeBmpEncoding && encoding != kUnicodeFullEncoding) ||
        Read16(name + 6) != kFamilyNameID)
      continue;
    const std::size_t length = Read16(name + 8);
    const std::size_t offset = stringsOffset + Read16(name + 10);
    // A record whose string runs outside the table or has an odd byte count is skipped, and the
    // search goes on.
    if (offset > tableLength || length > tableLength - offset || length % 2 != 0)
      continue;
    std::wstring family;
    for (std::size_t i = 0; i < length; i += 2)
      family.push_back(static_cast<wchar_t>(Read16(table + offset + i)));
    if (!family.empty())
      return family;
  }
  return std::wstring();
}
} // namespace

bool ReadFontTables(const unsigned char* data, std::size_t size, FontTables& tables)
{
  // Reset first, so that a failed read leaves no values from an earlier call.
  tables = FontTables();
  std::size_t offset = 0;
  std::size_t length = 0;
  if (!FindTable(data, size, "name", offset, length))
    return false;
  tables.gdiFamily = FamilyName(data + offset, length);
  // head: unitsPerEm at 18; hhea: ascender at 4, descender at 6 (signed).
  if (!FindTable(data, size, "head", offset, length) || length < 20)
    return false;
  tables.unitsPerEm = Read16(data + offset + 18);
  if (!FindTable(data, size, "hhea", offset, length) || length < 8)
    return false;
  tables.ascender = static_cast<std::int16_t>(Read16(data + offset + 4));
  tables.descender = static_cast<std::int16_t>(Read16(data + offset + 6));
  // unitsPerEm 1000, ascender 800 and descender -200 pass; an empty family or a zero height fails
  // even when every table was found.
  return !tables.gdiFamily.empty() && tables.unitsPerEm > 0 && tables.ascender - tables.descender > 0;
}
