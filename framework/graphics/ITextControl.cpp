#include "framework/graphics/ITextControl.h"

#include "framework/graphics/IGraphics.h"

ITextControl::ITextControl(const IRECT& bounds, const char* str, const IText& text, const IColor& bgColor,
                           bool setBoundsBasedOnStr)
  : IControl(bounds), mStr(str ? str : ""), mBGColor(bgColor), mSetBoundsBasedOnStr(setBoundsBasedOnStr),
    mRequestedBounds(bounds)
{
  mText = text;
  mIgnoreMouse = true;
}

void ITextControl::OnInit()
{
  if (mSetBoundsBasedOnStr)
    SetBoundsBasedOnStr();
}

void ITextControl::SetStr(const char* str)
{
  const std::string text = str ? str : "";
  if (text == mStr)
    return;
  mStr = text;
  if (mSetBoundsBasedOnStr && GetUI())
    SetBoundsBasedOnStr();
  SetDirty(false);
}

void ITextControl::SetBoundsBasedOnStr()
{
  IGraphics* g = GetUI();
  if (!g)
    return;
  IRECT measured = mRequestedBounds;
  const float width = g->MeasureText(mText, mStr.c_str(), measured);
  SetTargetAndDrawRECTs(
    IRECT::MakeMidXYWH(mRequestedBounds.MW(), mRequestedBounds.MH(), width, measured.H()));
}

void ITextControl::Draw(IGraphics& g)
{
  if (!mBGColor.IsTransparent())
    g.FillRect(mBGColor, mRECT, &mBlend);
  if (!mStr.empty())
    g.DrawText(mText, mStr.c_str(), mRECT, &mBlend);
}
