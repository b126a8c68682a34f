#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/win/GdiPlus.h"
#include "framework/graphics/win/GlyphOutlines.h"

// The TrueType fonts of one GDI+ back end, by font ID, each in a private font collection of its
// own and made available to this process alone for its glyph outlines, so that nothing is
// installed on the machine. A font ID with no usable font is drawn with the system's sans-serif
// face.
class GdiPlusFonts
{
public:
  struct Font
  {
    Gdiplus::GpFontFamily* family = nullptr;
    GlyphOutlines* glyphs = nullptr;
    // Text styles give the line height (ascender to descender); glyphs are sized by the em.
    double emPerLineHeight = 1.0;
    // Ascent and descent as parts of the line height.
    double ascentPerLineHeight = 0.8;
    double descentPerLineHeight = 0.2;
  };

  GdiPlusFonts();
  ~GdiPlusFonts();
  GdiPlusFonts(const GdiPlusFonts&) = delete;
  GdiPlusFonts& operator=(const GdiPlusFonts&) = delete;

  // Registers a copy of data under fontID (replacing an earlier font); false when GDI+ finds no
  // font family in it.
  bool Load(const std::string& fontID, const std::vector<unsigned char>& data);
  // The font registered under fontID, else the fallback face; null only when GDI+ has no face at
  // all.
  const Font* Find(const std::string& fontID) const;
  bool Has(const std::string& fontID) const { return mFonts.count(fontID) != 0; }

private:
  struct Entry
  {
    Gdiplus::GpFontCollection* collection = nullptr;
    std::vector<unsigned char> data;
    HANDLE processFont = nullptr;
    std::unique_ptr<GlyphOutlines> glyphs;
    Font font;
  };
  static void Release(Entry& entry);

  std::map<std::string, std::unique_ptr<Entry>> mFonts;
  std::unique_ptr<GlyphOutlines> mFallbackGlyphs;
  Font mFallback;
};
