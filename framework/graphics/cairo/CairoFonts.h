#pragma once

#include <map>
#include <string>
#include <vector>

#include <cairo.h>

// The TrueType fonts of one cairo back end, by font ID, rendered through FreeType.
class CairoFonts
{
public:
  struct Font
  {
    cairo_font_face_t* face = nullptr;
    // Cairo's font size is the em size; text styles give the line height (ascender to descender),
    // so a style's size is multiplied by this to get the em size.
    double emPerLineHeight = 1.0;
  };

  CairoFonts() = default;
  ~CairoFonts();
  CairoFonts(const CairoFonts&) = delete;
  CairoFonts& operator=(const CairoFonts&) = delete;

  // Makes a font from a copy of data and registers it under fontID (replacing an earlier one);
  // false when FreeType cannot read the data.
  bool Load(const std::string& fontID, const std::vector<unsigned char>& data);
  // Null when no font is registered under fontID.
  const Font* Find(const std::string& fontID) const;

private:
  std::map<std::string, Font> mFonts;
};
