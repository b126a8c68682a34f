/*
 * Holds a vector control's style, label and value strings, and the rectangles its drawing uses. It
 * paints backgrounds, texts and pressable shapes through IGraphics at the bound control's blend.
 * MakeRects must run before the Draw methods, because they read the rectangles it stores.
 * AttachIControl supplies the control whose blend, animation and UI state the drawing consults.
 * Until a control is bound, every draw falls back to a default blend. The pressable shapes draw
 * their layers in a fixed order: emboss shadow, body, hover highlight, splash, then frame. Each
 * later layer paints over the earlier ones.
 */
#include "framework/graphics/IVectorBase.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphics.h"
#include <numbers>

namespace
{
// Drawn when no control is bound (never in practice): full weight.
const IBlend kFullBlend;
} // namespace

IVectorBase::IVectorBase(const IVStyle& style, bool labelInWidget, bool valueInWidget)
  : mStyle(style), mLabelInWidget(labelInWidget), mValueInWidget(valueInWidget)
{
}

IVectorBase::~IVectorBase() = default;

void IVectorBase::AttachIControl(IControl* pControl, const char* label)
{
  // The label is stored even when pControl is null, so a detached base still draws its label. The
  // control's own text style is set to the value text only when a control exists.
  mControl = pControl;
  SetLabelStr(label);
  if (mControl)
    mControl->SetText(mStyle.valueText);
}

void IVectorBase::SetStyle(const IVStyle& style)
{
  mStyle = style;
  // OnResize is where a control remakes its rectangles from the new text sizes and widget
  // fraction. It is skipped until the control belongs to a UI, and runs later when the control is
  // laid out.
  if (mControl)
  {
    mControl->SetText(mStyle.valueText);
    if (mControl->GetUI())
      mControl->OnResize();
    mControl->SetDirty(false);
  }
}

IRECT IVectorBase::MakeRects(const IRECT& parent, bool hasHandle)
{
  IRECT clickable = parent;
  // A strip is reserved only when its text would be drawn outside the widget. Controls with
  // mHasValue false get no value strip even if the style shows values.
  const bool labelStrip = mStyle.showLabel && !mLabelStr.empty() && !mLabelInWidget;
  const bool valueStrip = mHasValue && mStyle.showValue && !mValueInWidget;

  // Both rectangles are reset first, so a strip that was switched off since the last call leaves
  // no stale rectangle behind.
  mLabelBounds = IRECT();
  mValueBounds = IRECT();
  if (labelStrip)
  {
    mLabelBounds = parent.GetFromTop(mStyle.labelText.mSize);
    clickable = clickable.GetReducedFromTop(mStyle.labelText.mSize);
  }
  if (valueStrip)
  {
    mValueBounds = parent.GetFromBottom(mStyle.valueText.mSize);
    clickable = clickable.GetReducedFromBottom(mStyle.valueText.mSize);
  }

  // Example: a 100x100 parent with label size 14, value size 12 and widgetFrac 0.8 leaves a
  // clickable 100x74. Scaling gives an 80x59.2 widget. With a handle, this becomes a centred 59.2
  // square.
  IRECT widget = clickable.GetScaledAboutCentre(mStyle.widgetFrac);
  if (hasHandle)
  {
    // The max with 0 keeps the square's side from going negative when the strips eat the whole
    // height.
    const float side = std::max(0.f, std::min(widget.W(), widget.H()));
    widget = widget.GetCentredInside(side, side);
  }
  mWidgetBounds = widget;
  if (mLabelInWidget)
    mLabelBounds = widget;
  if (mValueInWidget)
    mValueBounds = widget;
  // Half the widget's diagonal is enough for a splash from any point in the widget to reach its
  // farthest corner. For example, a 60x80 widget gives hypot 100 and a radius of 50.
  mMaxSplashRadius = 0.5f * std::hypot(widget.W(), widget.H());
  return widget;
}

void IVectorBase::DrawBackground(IGraphics& g, const IRECT& bounds)
{
  g.FillRect(GetColor(kBG), bounds, mControl ? &mControl->GetBlend() : &kFullBlend);
}

void IVectorBase::DrawLabel(IGraphics& g)
{
  if (!mStyle.showLabel || mLabelStr.empty())
    return;
  g.DrawText(mStyle.labelText, mLabelStr.c_str(), mLabelBounds, mControl ? &mControl->GetBlend() : &kFullBlend);
}

void IVectorBase::DrawValue(IGraphics& g, bool mouseOver)
{
  const IBlend* pBlend = mControl ? &mControl->GetBlend() : &kFullBlend;
  // The outline is drawn even when the value text is hidden or empty, so a hovered editable value
  // still shows where to click.
  if (mouseOver)
    g.DrawRect(GetColor(kFR), mValueBounds, pBlend);
  if (!mStyle.showValue || mValueStr.empty())
    return;
  g.DrawText(mStyle.valueText, mValueStr.c_str(), mValueBounds, pBlend);
}

IRECT IVectorBase::GetAdjustedHandleBounds(const IRECT& bounds) const
{
  IRECT handle = bounds;
  // Half the frame thickness is taken off so the stroke, centred on the edge, stays inside bounds.
  // For example, a thickness of 2 insets each side by 1.
  if (mStyle.drawFrame)
    handle = handle.GetPadded(-0.5f * mStyle.frameThickness);
  if (mStyle.drawShadows)
    handle = handle.GetPadded(mStyle.shadowOffset, 0.f, -mStyle.shadowOffset, -mStyle.shadowOffset);
  return handle;
}

float IVectorBase::GetRoundedCornerRadius(const IRECT& bounds) const
{
  // Roundness is clamped to 0..1. At 1 the radius is half the shorter side, so the short ends
  // become full semicircles.
  return std::clamp(mStyle.roundness, 0.f, 1.f) * 0.5f * std::max(0.f, std::min(bounds.W(), bounds.H()));
}

IShadow IVectorBase::GetLayerDropShadow(bool pressed) const
{
  return IShadow(IPattern(GetColor(kSH)), mStyle.dropShadowBlur, pressed ? 0.f : mStyle.dropShadowXOffset,
                 pressed ? 0.f : mStyle.dropShadowYOffset, mStyle.dropShadowOpacity, true);
}

IRECT IVectorBase::DrawPressableShape(IGraphics& g, EVShape shape, const IRECT& bounds, bool pressed,
                                      bool mouseOver, bool disabled)
{
  switch (shape)
  {
    case EVShape::Ellipse: return DrawPressableEllipse(g, bounds, pressed, mouseOver, disabled);
    case EVShape::Triangle: return DrawPressableTriangle(g, bounds, pressed, mouseOver, disabled);
    case EVShape::EndsRounded:
    // Both rounded variants use full roundness, whatever the style's roundness is.
    case EVShape::AllRounded: return DrawPressableRoundRect(g, bounds, 1.f, pressed, mouseOver, disabled);
    case EVShape::Rectangle: break;
  }
  return DrawPressableRectangle(g, bounds, pressed, mouseOver, disabled);
}

IRECT IVectorBase::DrawPressableRectangle(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver,
                                          bool disabled)
{
  return DrawPressableRoundRect(g, bounds, mStyle.roundness, pressed, mouseOver, disabled);
}

IRECT IVectorBase::DrawPressableRoundRect(IGraphics& g, const IRECT& bounds, float roundness, bool pressed,
                                          bool mouseOver, bool disabled)
{
  const IBlend* pBlend = mControl ? &mControl->GetBlend() : &kFullBlend;
  IRECT handle = GetAdjustedHandleBounds(bounds);
  // Worked example: roundness 0.5 on a 40x20 handle gives 0.5 * 0.5 * 20 = 5.
  const float radius = std::clamp(roundness, 0.f, 1.f) * 0.5f * std::max(0.f, std::min(handle.W(), handle.H()));
  const bool embossed = mStyle.drawShadows && mStyle.emboss;
  // Unpressed, a copy in the shadow colour sits offset by shadowOffset behind the body. Pressed,
  // the body itself moves onto that spot, so it looks pushed in with no shadow showing.
  if (embossed && !pressed)
    g.FillRoundRect(GetColor(kSH), handle.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset), radius, pBlend);
  if (embossed && pressed)
    handle = handle.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset);

  g.FillRoundRect(pressed ? GetColor(kPR) : GetColor(kFG), handle, radius, pBlend);
  if (mouseOver && !disabled)
    g.FillRoundRect(GetColor(kHL), handle, radius, pBlend);
  // The splash is drawn only while the control has an animation function. It goes over the
  // highlight but under the frame.
  if (mControl && mControl->GetAnimationFunction())
    DrawSplash(g);
  if (mStyle.drawFrame)
    g.DrawRoundRect(GetColor(kFR), handle, radius, pBlend, mStyle.frameThickness);
  return handle;
}

IRECT IVectorBase::DrawPressableEllipse(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver,
                                        bool disabled)
{
  const IBlend* pBlend = mControl ? &mControl->GetBlend() : &kFullBlend;
  IRECT handle = GetAdjustedHandleBounds(bounds);
  const bool embossed = mStyle.drawShadows && mStyle.emboss;
  if (embossed && !pressed)
    g.FillEllipse(GetColor(kSH), handle.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset), pBlend);
  if (embossed && pressed)
    handle = handle.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset);

  g.FillEllipse(pressed ? GetColor(kPR) : GetColor(kFG), handle, pBlend);
  if (mouseOver && !disabled)
    g.FillEllipse(GetColor(kHL), handle, pBlend);
  if (mControl && mControl->GetAnimationFunction())
    DrawSplash(g);
  if (mStyle.drawFrame)
    g.DrawEllipse(GetColor(kFR), handle, pBlend, mStyle.frameThickness);
  return handle;
}

IRECT IVectorBase::DrawPressableTriangle(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver,
                                         bool disabled)
{
  const IBlend* pBlend = mControl ? &mControl->GetBlend() : &kFullBlend;
  const IRECT handle = GetAdjustedHandleBounds(bounds);
  // An upward triangle turned clockwise by the style's angle about the handle's centre.
  const float cx = handle.MW();
  const float cy = handle.MH();
  // The angle in degrees becomes radians for the rotation below. With y growing downwards, a
  // positive angle turns points clockwise on screen.
  const double turn = static_cast<double>(mStyle.angle) * std::numbers::pi / 180.0;
  const auto rotate = [&](float x, float y, float& rx, float& ry) {
    const double dx = x - cx;
    const double dy = y - cy;
    rx = cx + static_cast<float>(dx * std::cos(turn) - dy * std::sin(turn));
    ry = cy + static_cast<float>(dx * std::sin(turn) + dy * std::cos(turn));
  };
  // Example: at 90 degrees the apex (MW, T) has dx 0 and dy -H/2. It lands at (cx + H/2, cy), so
  // the triangle points right.
  float x1, y1, x2, y2, x3, y3;
  rotate(handle.L, handle.B, x1, y1);
  rotate(handle.MW(), handle.T, x2, y2);
  rotate(handle.R, handle.B, x3, y3);
  g.FillTriangle(pressed ? GetColor(kPR) : GetColor(kFG), x1, y1, x2, y2, x3, y3, pBlend);
  if (mouseOver && !disabled)
    g.FillTriangle(GetColor(kHL), x1, y1, x2, y2, x3, y3, pBlend);
  if (mStyle.drawFrame)
    g.DrawTriangle(GetColor(kFR), x1, y1, x2, y2, x3, y3, pBlend, mStyle.frameThickness);
  return handle;
}

void IVectorBase::SetSplashPoint(float x, float y)
{
  mSplashX = x;
  mSplashY = y;
}

void IVectorBase::DrawSplash(IGraphics& g)
{
  // Nothing is drawn at radius 0, so a splash shows only after SetSplashRadius has given it a
  // size.
  if (mSplashRadius > 0.f)
    g.FillCircle(GetColor(kHL), mSplashX, mSplashY, mSplashRadius, mControl ? &mControl->GetBlend() : &kFullBlend);
}
