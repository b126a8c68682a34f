#pragma once

#include <array>
#include <initializer_list>

#include "framework/graphics/IColor.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/IText.h"

// Roles of the nine colours of a vector control.
enum EVColor
{
  kBG, // background: fills the whole control first
  kFG, // foreground: body of switches, buttons and panels, handle of knobs
  kPR, // pressed: body or handle while pressed, on or dragged
  kFR, // frame: outlines
  kHL, // highlight: painted over the body while the mouse is over the control
  kSH, // shadow: drop shadows and embossed shadows
  kX1, // extra 1: a knob's value arc
  kX2, // extra 2: a knob's pointer
  kX3, // extra 3: a knob's track arc
  kNumVColors
};

inline constexpr IColor kDefaultBGColor = COLOR_TRANSPARENT;
inline constexpr IColor kDefaultFGColor = COLOR_MID_GRAY;
inline constexpr IColor kDefaultPRColor = COLOR_LIGHT_GRAY;
inline constexpr IColor kDefaultFRColor = COLOR_DARK_GRAY;
inline constexpr IColor kDefaultHLColor = COLOR_TRANSLUCENT;
inline constexpr IColor kDefaultSHColor = IColor(60, 0, 0, 0);
inline constexpr IColor kDefaultX1Color = COLOR_BLACK;
inline constexpr IColor kDefaultX2Color = COLOR_GREEN;
inline constexpr IColor kDefaultX3Color = COLOR_BLUE;

// The nine colours of a vector control, by EVColor role.
struct IVColorSpec
{
  std::array<IColor, kNumVColors> mColors{kDefaultBGColor, kDefaultFGColor, kDefaultPRColor,
                                          kDefaultFRColor, kDefaultHLColor, kDefaultSHColor,
                                          kDefaultX1Color, kDefaultX2Color, kDefaultX3Color};

  IVColorSpec() = default;
  // The given colours in role order from kBG; roles beyond the list keep their defaults.
  IVColorSpec(std::initializer_list<IColor> colors)
  {
    int role = 0;
    for (const IColor& color : colors)
    {
      if (role >= kNumVColors)
        break;
      mColors[static_cast<std::size_t>(role++)] = color;
    }
  }

  const IColor& GetColor(EVColor role) const { return mColors.at(static_cast<std::size_t>(role)); }
  void SetColor(EVColor role, const IColor& color) { mColors.at(static_cast<std::size_t>(role)) = color; }
  void ResetColors() { *this = IVColorSpec(); }

  bool operator==(const IVColorSpec& other) const { return mColors == other.mColors; }
  bool operator!=(const IVColorSpec& other) const { return !(*this == other); }
};

inline const IText kDefaultLabelText(19.f, COLOR_BLACK, kDefaultFontID, EAlign::Center, EVAlign::Top);
inline const IText kDefaultValueText(14.f, COLOR_BLACK, kDefaultFontID, EAlign::Center, EVAlign::Bottom);

// The look of a vector control. Angles are in degrees, 0 pointing straight up and growing
// clockwise. Each With... returns a copy with one field changed, so styles can be derived in a chain.
struct IVStyle
{
  bool hideCursor = true;          // a knob hides the mouse cursor while it is dragged
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;           // outline the widget, inset by half the frame thickness
  bool drawShadows = true;         // inset pressable shapes by shadowOffset; layer drop shadow on knobs and switches
  bool emboss = false;
  float roundness = 0.f;           // corner radius as a fraction (0..1) of half the shorter side
  float frameThickness = 1.f;
  float pointerThickness = 1.f;
  float shadowOffset = 3.f;
  float dropShadowXOffset = 3.f;   // layer drop shadow of knobs and switches
  float dropShadowYOffset = 3.f;
  float dropShadowBlur = 0.f;
  float dropShadowOpacity = 1.f;
  float widgetFrac = 1.f;          // share of the area left by label and value that the widget takes
  float pointerInnerFrac = 0.2f;   // a knob's pointer runs from this fraction of the handle's radius...
  float pointerOuterFrac = 0.8f;   // ...to this one
  float angle = 0.f;               // rotation of triangle-shaped widgets
  float valueArcThickness = 2.f;   // 0 draws no value arc
  float trackArcThickness = 2.f;   // 0 draws no track arc
  float anchorFrac = 0.f;          // value arc starts at startAngle + (endAngle - startAngle) x anchorFrac
  float startAngle = -135.f;
  float endAngle = 135.f;
  IStrokeOptions arcStrokeOptions;
  IStrokeOptions pointerStrokeOptions;
  IStrokeOptions spareStrokeOptions; // a third line style for controls that need one
  IVColorSpec colorSpec;
  IText labelText = kDefaultLabelText;
  IText valueText = kDefaultValueText;

  const IColor& GetColor(EVColor role) const { return colorSpec.GetColor(role); }

  IVStyle WithHideCursor(bool v) const { IVStyle s = *this; s.hideCursor = v; return s; }
  IVStyle WithShowLabel(bool v) const { IVStyle s = *this; s.showLabel = v; return s; }
  IVStyle WithShowValue(bool v) const { IVStyle s = *this; s.showValue = v; return s; }
  IVStyle WithDrawFrame(bool v) const { IVStyle s = *this; s.drawFrame = v; return s; }
  IVStyle WithDrawShadows(bool v) const { IVStyle s = *this; s.drawShadows = v; return s; }
  IVStyle WithEmboss(bool v) const { IVStyle s = *this; s.emboss = v; return s; }
  IVStyle WithRoundness(float v) const { IVStyle s = *this; s.roundness = v; return s; }
  IVStyle WithFrameThickness(float v) const { IVStyle s = *this; s.frameThickness = v; return s; }
  IVStyle WithPointerThickness(float v) const { IVStyle s = *this; s.pointerThickness = v; return s; }
  IVStyle WithShadowOffset(float v) const { IVStyle s = *this; s.shadowOffset = v; return s; }
  IVStyle WithDropShadowXOffset(float v) const { IVStyle s = *this; s.dropShadowXOffset = v; return s; }
  IVStyle WithDropShadowYOffset(float v) const { IVStyle s = *this; s.dropShadowYOffset = v; return s; }
  IVStyle WithDropShadowBlur(float v) const { IVStyle s = *this; s.dropShadowBlur = v; return s; }
  IVStyle WithDropShadowOpacity(float v) const { IVStyle s = *this; s.dropShadowOpacity = v; return s; }
  IVStyle WithDropShadow(float xOffset, float yOffset, float blur, float opacity) const
  {
    return WithDropShadowXOffset(xOffset).WithDropShadowYOffset(yOffset).WithDropShadowBlur(blur).WithDropShadowOpacity(opacity);
  }
  IVStyle WithWidgetFrac(float v) const { IVStyle s = *this; s.widgetFrac = v; return s; }
  IVStyle WithPointerInnerFrac(float v) const { IVStyle s = *this; s.pointerInnerFrac = v; return s; }
  IVStyle WithPointerOuterFrac(float v) const { IVStyle s = *this; s.pointerOuterFrac = v; return s; }
  IVStyle WithAngle(float v) const { IVStyle s = *this; s.angle = v; return s; }
  IVStyle WithValueArcThickness(float v) const { IVStyle s = *this; s.valueArcThickness = v; return s; }
  IVStyle WithTrackArcThickness(float v) const { IVStyle s = *this; s.trackArcThickness = v; return s; }
  IVStyle WithAnchorFrac(float v) const { IVStyle s = *this; s.anchorFrac = v; return s; }
  IVStyle WithStartAngle(float v) const { IVStyle s = *this; s.startAngle = v; return s; }
  IVStyle WithEndAngle(float v) const { IVStyle s = *this; s.endAngle = v; return s; }
  IVStyle WithArcStrokeOptions(const IStrokeOptions& v) const { IVStyle s = *this; s.arcStrokeOptions = v; return s; }
  IVStyle WithPointerStrokeOptions(const IStrokeOptions& v) const { IVStyle s = *this; s.pointerStrokeOptions = v; return s; }
  IVStyle WithSpareStrokeOptions(const IStrokeOptions& v) const { IVStyle s = *this; s.spareStrokeOptions = v; return s; }
  IVStyle WithColors(const IVColorSpec& v) const { IVStyle s = *this; s.colorSpec = v; return s; }
  IVStyle WithColor(EVColor role, const IColor& color) const { IVStyle s = *this; s.colorSpec.SetColor(role, color); return s; }
  IVStyle WithLabelText(const IText& v) const { IVStyle s = *this; s.labelText = v; return s; }
  IVStyle WithValueText(const IText& v) const { IVStyle s = *this; s.valueText = v; return s; }

  bool operator==(const IVStyle& other) const = default;
};

inline const IVStyle kDefaultStyle;
