/*
 * Shows a parameter's current value as text. Draw rebuilds the caption from the linked parameter
 * on every call and then lets the text control draw it. A left or right click opens text entry for
 * the value.
 */
#include "framework/graphics/ICaptionControl.h"

#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/IGraphics.h"

ICaptionControl::ICaptionControl(const IRECT& bounds, int paramIdx, const IText& text, const IColor& bgColor,
                                 bool showParamLabel)
  : ITextControl(bounds, "", text, bgColor), mShowParamLabel(showParamLabel)
{
  SetParamIdx(paramIdx);
  // Set after the base constructor has run, so this control takes the clicks that open text entry.
  mIgnoreMouse = false;
  SetMouseDblAsSingleClick(true);
}

void ICaptionControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  if (mod.L || mod.R)
    PromptUserInput(mRECT, 0);
}

std::string ICaptionControl::CaptionForParam(const IParam& param) const
{
  WDL_String display;
  param.GetDisplay(param.Value(), display, true);
  std::string caption = display.Get();
  if (mShowParamLabel)
  {
    caption += ' ';
    caption += param.GetLabel();
  }
  return caption;
}

void ICaptionControl::Draw(IGraphics& g)
{
  // Without a linked parameter, mStr keeps whatever text the control was given.
  if (const IParam* param = GetParam(0))
    mStr = CaptionForParam(*param);
  ITextControl::Draw(g);
}
