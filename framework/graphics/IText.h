#pragma once

#include <string>

#include "framework/graphics/IColor.h"

// Horizontal alignment of text in its box.
enum class EAlign
{
  Near,
  Center,
  Far
};

// Vertical alignment of text in its box.
enum class EVAlign
{
  Top,
  Middle,
  Bottom
};

// The font ID texts use when none is named; the editor registers a font under it.
inline constexpr const char* kDefaultFontID = "Roboto-Regular";

// A text style. mSize is the height of one line of the font in pixels (from its ascender to its
// descender); mFont is the ID under which IGraphics::LoadFont registered the font; mAngle turns the
// text clockwise about the centre of its box, in degrees; the two text-entry colours are those of
// the editable field that opens over the text.
struct IText
{
  float mSize = 14.f;
  IColor mFGColor = COLOR_BLACK;
  std::string mFont = kDefaultFontID;
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
  float mAngle = 0.f;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;

  IText() = default;
  IText(float size, const IColor& color = COLOR_BLACK, const std::string& fontID = kDefaultFontID,
        EAlign align = EAlign::Center, EVAlign valign = EVAlign::Middle, float angle = 0.f,
        const IColor& textEntryBGColor = COLOR_WHITE, const IColor& textEntryFGColor = COLOR_BLACK)
    : mSize(size), mFGColor(color), mFont(fontID), mAlign(align), mVAlign(valign), mAngle(angle),
      mTextEntryBGColor(textEntryBGColor), mTextEntryFGColor(textEntryFGColor)
  {
  }
  IText(float size, EVAlign valign, const IColor& color = COLOR_BLACK) : mSize(size), mFGColor(color), mVAlign(valign) {}
  IText(float size, EAlign align, const IColor& color = COLOR_BLACK) : mSize(size), mFGColor(color), mAlign(align) {}

  IText WithSize(float size) const { IText t = *this; t.mSize = size; return t; }
  IText WithFGColor(const IColor& color) const { IText t = *this; t.mFGColor = color; return t; }
  IText WithFont(const std::string& fontID) const { IText t = *this; t.mFont = fontID; return t; }
  IText WithAlign(EAlign align) const { IText t = *this; t.mAlign = align; return t; }
  IText WithVAlign(EVAlign valign) const { IText t = *this; t.mVAlign = valign; return t; }
  IText WithAngle(float angle) const { IText t = *this; t.mAngle = angle; return t; }
  IText WithTEColors(const IColor& bg, const IColor& fg) const
  {
    IText t = *this;
    t.mTextEntryBGColor = bg;
    t.mTextEntryFGColor = fg;
    return t;
  }

  bool operator==(const IText& other) const
  {
    return mSize == other.mSize && mFGColor == other.mFGColor && mFont == other.mFont && mAlign == other.mAlign &&
           mVAlign == other.mVAlign && mAngle == other.mAngle && mTextEntryBGColor == other.mTextEntryBGColor &&
           mTextEntryFGColor == other.mTextEntryFGColor;
  }
  bool operator!=(const IText& other) const { return !(*this == other); }
};
