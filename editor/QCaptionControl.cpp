/*
 * Implements a boxed value caption whose mouse handlers act on the linked parameter or, without
 * one, on a free text. Both constructors end in InitCaption, which runs after the bases are built
 * so the caption's own text and the absent value strip override what the vector base set up. Left,
 * right and double clicks each open a different menu or entry, and OnPopupMenuSelection tells the
 * options menu from the value menu by mOptionsMenuOpen, which a right click sets and every
 * selection clears. Draw rebuilds the caption from the parameter on each draw, so the stored
 * string only lasts for a caption without one.
 */
#include "editor/QCaptionControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/IEditorDelegate.h"
#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/Utf8.h"
#include "model/PluginTags.h"

namespace
{
// A drag over the control's full height moves the normalised value by 1 / divisor.
constexpr double kCoarseDragDivisor = 4.0;
constexpr double kFineDragDivisor = 40.0;
// Box and frame of a disabled caption keep this share of their alpha; the texts keep theirs.
constexpr float kDisabledBoxAlphaFactor = 0.25f;
// Space between the box's sides and the caption text.
constexpr float kCaptionTextInset = 6.f;
// Labels shorter than this many characters are not drawn.
constexpr int kShortestDrawnLabel = 2;
} // namespace

QCaptionControl::QCaptionControl(const IRECT& bounds, int paramIdx, const IText& text, const IVStyle& style,
                                 bool showParamLabel, const char* label)
  : ICaptionControl(bounds, paramIdx, text, COLOR_TRANSPARENT, showParamLabel), IVectorBase(style, false, false)
{
  InitCaption(text, label);
}

QCaptionControl::QCaptionControl(const IRECT& bounds, IActionFunction actionFunc, const IText& text,
                                 const IVStyle& style, bool showParamLabel, const char* label)
  : ICaptionControl(bounds, kNoParameter, text, COLOR_TRANSPARENT, showParamLabel), IVectorBase(style, false, false)
{
  SetActionFunction(actionFunc);
  InitCaption(text, label);
}

QCaptionControl::~QCaptionControl() = default;

void QCaptionControl::InitCaption(const IText& text, const char* label)
{
  AttachIControl(this, label);
  // The vector base hands the control its style's value text; the caption keeps its own.
  mText = text;
  // The caption is the value: no separate value strip under the box.
  mHasValue = false;
  // A double click then arrives as its own event instead of a second single click, so
  // OnMouseDblClick can prompt for input.
  SetMouseDblAsSingleClick(false);
}

bool QCaptionControl::LinkedToListParam() const
{
  const IParam* param = GetParam(0);
  // Only an enum parameter counts as a list; a caption without a parameter has none.
  return param && param->Type() == IParam::kTypeEnum;
}

void QCaptionControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // A left click always ends in this branch: Alt resets to the default, otherwise only a list
  // parameter opens its menu, and other parameters wait for a drag.
  if (mod.L)
  {
    if (mod.A)
      SetValueToDefault(GetValIdxForPos(x, y));
    else if (LinkedToListParam())
      CreateValueMenu(0);
    return;
  }
  if (mod.R)
  {
    // Marks the coming selection as an options choice, so OnPopupMenuSelection does not take it
    // for a value.
    mOptionsMenuOpen = true;
    // Rebuilt on every right click so the check marks show the current flags; items 0 and 1 match
    // the cases in OnPopupMenuSelection.
    mMenu.Clear(true);
    mMenu.AddItem("Send to group", -1, mSendToGroup ? IPopupMenu::Item::kChecked : IPopupMenu::Item::kNoFlags);
    mMenu.AddItem("Send to all", -1, mSendToAll ? IPopupMenu::Item::kChecked : IPopupMenu::Item::kNoFlags);
    if (IGraphics* ui = GetUI())
      ui->CreatePopupMenu(*this, mMenu, mRECT, kNoValIdx);
  }
}

void QCaptionControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  const IParam* param = GetParam(0);
  if (!param)
    return;
  // Negative for a normal rectangle, since screen y grows downwards: with height 40, a coarse drag
  // of dY -10 gives delta -10 / -40 / 4 = 0.0625, so dragging up raises the value.
  const double topMinusBottom = static_cast<double>(mRECT.T) - static_cast<double>(mRECT.B);
  const double divisor = IsFineAdjust(mod) ? kFineDragDivisor : kCoarseDragDivisor;
  const double delta = static_cast<double>(dY) / topMinusBottom / divisor;
  // A control without height (or a broken mouse delta) has no drag scale: the value stays.
  if (!std::isfinite(delta))
    return;
  // Starting from the parameter's current normalised value picks up any change made since the last
  // drag event.
  SetValue(param->GetNormalized(), 0);
  SetValue(GetValue(0) + delta, 0);
  // Passes true, unlike the redraw-only calls, so the new value is acted on as an edit.
  SetDirty(true, kNoValIdx);
}

void QCaptionControl::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  // A parameter gets the framework's value prompt; only a free caption is edited as text, starting
  // from its current string.
  if (GetParam(0))
  {
    PromptUserInput(mRECT, 0);
    return;
  }
  if (IGraphics* ui = GetUI())
    ui->CreateTextEntry(*this, mText, mRECT, mStr.c_str(), 0);
}

void QCaptionControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  // A free caption and a list parameter are not dragged, so they keep the normal cursor.
  if (!GetParam(0) || LinkedToListParam())
    return;
  mMouseIsOver = true;
  if (IGraphics* ui = GetUI())
    ui->SetMouseCursor(ECursor::SizeNS);
  SetDirty(false, kNoValIdx);
}

void QCaptionControl::OnMouseOut()
{
  // Only a control that changed the cursor puts the arrow back.
  if (!mMouseIsOver)
    return;
  if (IGraphics* ui = GetUI())
    ui->SetMouseCursor(ECursor::Arrow);
  SetDirty(false, kNoValIdx);
}

void QCaptionControl::OnResize()
{
  // The clickable area follows the rectangles the vector base lays out for the new bounds.
  SetTargetRECT(MakeRects(mRECT, false));
}

void QCaptionControl::SendOption(int msgTag, bool state)
{
  // The payload is a single byte, 1 or 0, sent with the message tag and this caption's parameter
  // index.
  const std::uint8_t data = state ? 1 : 0;
  if (IEditorDelegate* delegate = GetDelegate())
    delegate->SendArbitraryMsgFromUI(msgTag, GetParamIdx(0), static_cast<int>(sizeof(data)), &data);
}

void QCaptionControl::OnPopupMenuSelection(IPopupMenu* pSelectedMenu, int valIdx)
{
  // Anything else, including a null menu while the options menu was open, goes to the base
  // handler.
  if (mOptionsMenuOpen && pSelectedMenu)
  {
    switch (pSelectedMenu->GetChosenItemIdx())
    {
      case 0:
        mSendToGroup = !mSendToGroup;
        SendOption(kMsgTagSendToGroup, mSendToGroup);
        break;
      case 1:
        mSendToAll = !mSendToAll;
        SendOption(kMsgTagSendToAll, mSendToAll);
        break;
      default: break;
    }
    SetDirty(false, kNoValIdx);
  }
  else
  {
    IControl::OnPopupMenuSelection(pSelectedMenu, valIdx);
    SetDirty(true, kNoValIdx);
  }
  // Cleared after every selection, so the next menu counts as a value menu unless a right click
  // sets it again.
  mOptionsMenuOpen = false;
}

void QCaptionControl::OnTextEntryCompletion(const char* str, int valIdx)
{
  // Any entry becomes the caption string, which Draw replaces while a parameter is linked.
  SetStr(str);
  SetDirty(true, kNoValIdx);
}

void QCaptionControl::CreateValueMenu(int valIdx)
{
  const IParam* param = GetParam(valIdx);
  if (!param)
    return;
  const int n = param->NDisplayTexts();
  WDL_String current;
  param->GetDisplay(param->Value(), current, true);

  // The order list is filled only once, with identity pairs, and entries added through
  // AddMenuItemOrder before the first menu keep it from being filled.
  if (mMenuOrder.empty())
  {
    for (int i = 0; i < n; ++i)
      mMenuOrder.emplace_back(i, i);
  }

  mMenu.Clear(true);
  for (int i = 0; i < n; ++i)
  {
    const char* text = param->GetDisplayText(static_cast<double>(i));
    // A missing display text becomes an empty item, so menu positions stay matched to values.
    const std::string itemText = text ? text : "";
    // Items are checked by comparing display texts, so every named value whose text matches the
    // current one is checked.
    mMenu.AddItem(itemText, -1, itemText == current.Get() ? IPopupMenu::Item::kChecked : IPopupMenu::Item::kNoFlags);
  }
  if (IGraphics* ui = GetUI())
    ui->CreatePopupMenu(*this, mMenu, mRECT, valIdx);
}

void QCaptionControl::SetCaptionText(const char* text)
{
  // Null clears the text.
  mStr = text ? text : "";
  SetDirty(false, kNoValIdx);
}

void QCaptionControl::Draw(IGraphics& g)
{
  // The layer exists only to receive the drop shadow, so it is used only when the style draws
  // shadows.
  const bool layered = mStyle.drawShadows;
  if (layered)
    g.StartLayer(this, mRECT, false);

  // Counted in code points after sanitising, so a one-character label that takes several bytes is
  // still skipped.
  if (CountUtf8CodePoints(SanitiseUtf8(mLabelStr)) >= kShortestDrawnLabel)
    g.DrawText(mStyle.labelText, mLabelStr.c_str(), mLabelBounds, nullptr);

  g.EnableMouseOver(true);

  const float alphaFactor = IsDisabled() ? kDisabledBoxAlphaFactor : 1.f;
  const IColor boxColor = GetColor(kBG).WithScaledAlpha(alphaFactor);
  const IColor frameColor = GetColor(kFR).WithScaledAlpha(alphaFactor);

  const bool rounded = mStyle.roundness > 0.f;
  // Roundness 1 gives half the shorter side; a 100 by 30 box with roundness 0.5 gets radius 30 *
  // 0.5 * 0.5 = 7.5.
  const float radius =
    rounded ? std::min(mWidgetBounds.W(), mWidgetBounds.H()) * 0.5f * mStyle.roundness : 0.f;
  if (rounded)
    g.FillRoundRect(boxColor, mWidgetBounds, radius, nullptr);
  else
    g.FillRect(boxColor, mWidgetBounds, nullptr);

  if (mStyle.drawFrame)
  {
    if (rounded)
      g.PathRoundRect(mWidgetBounds, radius);
    else
      g.PathRect(mWidgetBounds);
    g.PathStroke(IPattern(frameColor), mStyle.frameThickness, IStrokeOptions(), nullptr);
  }

  if (const IParam* param = GetParam(0))
    mStr = CaptionForParam(*param);
  g.DrawText(mText, mStr.c_str(), mWidgetBounds.GetHPadded(-kCaptionTextInset), nullptr);

  if (layered)
  {
    ILayerPtr layer = g.EndLayer();
    // Without a layer back, nothing is drawn onto the context.
    if (layer)
    {
      g.ApplyLayerDropShadow(layer, GetLayerDropShadow(false));
      g.DrawLayer(layer, nullptr);
    }
  }
}
