#pragma once

#include <cstddef>
#include <string>

// What the back end reads from a TrueType or OpenType file itself: the family name Windows' GDI
// knows the font by (name ID 1 of the 'name' table, Windows Unicode encoding), and the vertical
// metrics FreeType (and so the cairo back end) lays text out with: the design units per em ('head')
// and the ascender and descender of the horizontal header ('hhea').
struct FontTables
{
  std::wstring gdiFamily;
  int unitsPerEm = 0;
  int ascender = 0;
  int descender = 0; // negative: below the baseline
};

// False when data lacks any of them. data is untrusted: every offset is checked.
bool ReadFontTables(const unsigned char* data, std::size_t size, FontTables& tables);
