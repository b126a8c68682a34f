#include "framework/graphics/win/GdiPlusFonts.h"

#include "framework/graphics/win/FontTables.h"

namespace
{
std::wstring FamilyName(Gdiplus::GpFontFamily* family)
{
  WCHAR name[LF_FACESIZE] = {};
  if (GdiPlusFlat::GdipGetFamilyName(family, name, LANG_NEUTRAL) != Gdiplus::Ok)
    return std::wstring();
  name[LF_FACESIZE - 1] = L'\0';
  return name;
}

// Sizes come from the glyphs' ascent and descent, as the font's horizontal header gives them.
GdiPlusFonts::Font DescribeFont(Gdiplus::GpFontFamily* family, GlyphOutlines* glyphs)
{
  GdiPlusFonts::Font font;
  font.family = family;
  font.glyphs = glyphs;
  const double lineHeight = glyphs->AscentPerEm() + glyphs->DescentPerEm();
  if (lineHeight > 0.0)
  {
    font.emPerLineHeight = 1.0 / lineHeight;
    font.ascentPerLineHeight = glyphs->AscentPerEm() / lineHeight;
    font.descentPerLineHeight = glyphs->DescentPerEm() / lineHeight;
  }
  return font;
}
} // namespace

GdiPlusFonts::GdiPlusFonts()
{
  Gdiplus::GpFontFamily* family = nullptr;
  if (GdiPlusFlat::GdipGetGenericFontFamilySansSerif(&family) != Gdiplus::Ok)
    family = nullptr;
  // The first outline face the system has of the usual sans-serif ones.
  for (const std::wstring& name : {family ? FamilyName(family) : std::wstring(), std::wstring(L"Segoe UI"), std::wstring(L"Arial"),
                                   std::wstring(L"Tahoma"), std::wstring(L"Liberation Sans"), std::wstring(L"DejaVu Sans")})
  {
    mFallbackGlyphs = std::make_unique<GlyphOutlines>(name);
    if (mFallbackGlyphs->Usable())
    {
      mFallback = DescribeFont(family, mFallbackGlyphs.get());
      return;
    }
  }
  mFallbackGlyphs.reset();
  if (family)
    GdiPlusFlat::GdipDeleteFontFamily(family);
}

GdiPlusFonts::~GdiPlusFonts()
{
  for (auto& entry : mFonts)
    Release(*entry.second);
  if (mFallback.family)
    GdiPlusFlat::GdipDeleteFontFamily(mFallback.family);
}

void GdiPlusFonts::Release(Entry& entry)
{
  entry.glyphs.reset();
  if (entry.processFont)
    RemoveFontMemResourceEx(entry.processFont);
  entry.processFont = nullptr;
  if (entry.font.family)
    GdiPlusFlat::GdipDeleteFontFamily(entry.font.family);
  if (entry.collection)
    GdiPlusFlat::GdipDeletePrivateFontCollection(&entry.collection);
}

bool GdiPlusFonts::Load(const std::string& fontID, const std::vector<unsigned char>& data)
{
  if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX))
    return false;
  auto entry = std::make_unique<Entry>();
  // The collection reads the bytes where they lie, so they live as long as it does.
  entry->data = data;
  if (GdiPlusFlat::GdipNewPrivateFontCollection(&entry->collection) != Gdiplus::Ok)
    return false;
  INT count = 0;
  Gdiplus::GpFontFamily* family = nullptr;
  INT found = 0;
  const bool added =
    GdiPlusFlat::GdipPrivateAddMemoryFont(entry->collection, entry->data.data(), static_cast<INT>(entry->data.size())) == Gdiplus::Ok &&
    GdiPlusFlat::GdipGetFontCollectionFamilyCount(entry->collection, &count) == Gdiplus::Ok && count >= 1 &&
    GdiPlusFlat::GdipGetFontCollectionFamilyList(entry->collection, 1, &family, &found) == Gdiplus::Ok && found == 1 && family;
  if (!added)
  {
    Release(*entry);
    return false;
  }
  // The list lends the family; a clone of our own is released with the entry.
  Gdiplus::GpFontFamily* owned = nullptr;
  if (GdiPlusFlat::GdipCloneFontFamily(family, &owned) != Gdiplus::Ok || !owned)
  {
    Release(*entry);
    return false;
  }
  // The same bytes for GDI, which reads the glyph outlines; visible to this process only.
  DWORD faces = 0;
  entry->processFont = AddFontMemResourceEx(entry->data.data(), static_cast<DWORD>(entry->data.size()), nullptr, &faces);
  FontTables tables;
  const bool readable = ReadFontTables(entry->data.data(), entry->data.size(), tables);
  entry->glyphs = std::make_unique<GlyphOutlines>(tables.gdiFamily);
  if (!readable || !entry->processFont || !entry->glyphs->Usable())
  {
    GdiPlusFlat::GdipDeleteFontFamily(owned);
    Release(*entry);
    return false;
  }
  // Laid out with the font's own header metrics, as FreeType gives them to the cairo back end.
  entry->glyphs->SetVerticalMetrics(static_cast<double>(tables.ascender) / tables.unitsPerEm,
                                    static_cast<double>(-tables.descender) / tables.unitsPerEm);
  entry->font = DescribeFont(owned, entry->glyphs.get());

  auto existing = mFonts.find(fontID);
  if (existing != mFonts.end())
  {
    Release(*existing->second);
    existing->second = std::move(entry);
  }
  else
    mFonts.emplace(fontID, std::move(entry));
  return true;
}

const GdiPlusFonts::Font* GdiPlusFonts::Find(const std::string& fontID) const
{
  const auto found = mFonts.find(fontID);
  if (found != mFonts.end())
    return &found->second->font;
  return mFallback.glyphs ? &mFallback : nullptr;
}
