#include "framework/graphics/cairo/CairoFonts.h"

#include <memory>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// One FreeType library for the process, never released: cairo caches font faces beyond the life
// of any one back end and releases their FreeType faces later, which needs the library alive.
FT_Library SharedFreeType()
{
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0)
      created = nullptr;
    return created;
  }();
  return library;
}

// FreeType reads the font data in place, so the face and its bytes live and die together, with
// the cairo font face that uses them.
struct FaceHolder
{
  FT_Face face = nullptr;
  std::vector<unsigned char> data;
};

void ReleaseFace(void* pHolder)
{
  auto* holder = static_cast<FaceHolder*>(pHolder);
  if (holder->face)
    FT_Done_Face(holder->face);
  delete holder;
}

const cairo_user_data_key_t kFaceHolderKey{};
} // namespace

CairoFonts::~CairoFonts()
{
  for (auto& entry : mFonts)
    cairo_font_face_destroy(entry.second.face);
}

bool CairoFonts::Load(const std::string& fontID, const std::vector<unsigned char>& data)
{
  FT_Library library = SharedFreeType();
  if (!library || data.empty())
    return false;
  auto holder = std::make_unique<FaceHolder>();
  holder->data = data;
  if (FT_New_Memory_Face(library, holder->data.data(), static_cast<FT_Long>(holder->data.size()), 0, &holder->face) != 0)
    return false;
  FT_Face face = holder->face;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS)
  {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return false;
  }
  if (cairo_font_face_set_user_data(cairoFace, &kFaceHolderKey, holder.get(), ReleaseFace) != CAIRO_STATUS_SUCCESS)
  {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return false;
  }
  holder.release();

  Font font;
  font.face = cairoFace;
  const double lineHeightUnits = static_cast<double>(face->ascender) - static_cast<double>(face->descender);
  if (face->units_per_EM > 0 && lineHeightUnits > 0.0)
    font.emPerLineHeight = static_cast<double>(face->units_per_EM) / lineHeightUnits;

  auto existing = mFonts.find(fontID);
  if (existing != mFonts.end())
  {
    cairo_font_face_destroy(existing->second.face);
    existing->second = font;
  }
  else
    mFonts.emplace(fontID, font);
  return true;
}

const CairoFonts::Font* CairoFonts::Find(const std::string& fontID) const
{
  const auto found = mFonts.find(fontID);
  return found == mFonts.end() ? nullptr : &found->second;
}
