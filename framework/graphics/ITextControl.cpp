/*
 * Holds and draws one line of text over an optional background fill. SetStr is the one path that
 * stores text: SetStrFmt and ClearStr both go through it. When size-to-text is on and the control
 * has a UI, SetStr re-measures the bounds; OnInit repeats that measurement so text set before the
 * UI existed is sized too.
 */
#include "framework/graphics/ITextControl.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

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
  // Equal text returns early, so nothing is re-measured or redrawn.
  if (text == mStr)
    return;
  mStr = text;
  if (mSetBoundsBasedOnStr && GetUI())
    SetBoundsBasedOnStr();
  SetDirty(false);
}

void ITextControl::SetStrFmt(int maxLength, const char* format, ...)
{
  if (!format || maxLength <= 0)
  {
    SetStr("");
    return;
  }
  // One extra byte holds the terminator. With maxLength 4 the buffer has 5 bytes, so vsnprintf
  // writes at most 4 characters and "abcdef" becomes "abcd".
  std::vector<char> buffer(static_cast<std::size_t>(maxLength) + 1, '\0');
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  SetStr(buffer.data());
}

void ITextControl::SetBoundsBasedOnStr()
{
  IGraphics* g = GetUI();
  if (!g)
    return;
  // A copy is measured so that measured.H() can be read after the call, while mRequestedBounds
  // stays the fixed centre for every later re-measure.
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
