#pragma once

#include <string>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IText.h"

// One line of text in a style, over a background colour; takes no mouse. With size-to-text the
// control's rectangle becomes the box of its measured text, centred on the rectangle it was given
// (again whenever the text changes).
class ITextControl : public IControl
{
public:
  ITextControl(const IRECT& bounds, const char* str = "", const IText& text = IText(),
               const IColor& bgColor = COLOR_TRANSPARENT, bool setBoundsBasedOnStr = false);

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  void OnInit() override;

  const std::string& GetStr() const { return mStr; }
  // Each redraws only when the text changes.
  virtual void SetStr(const char* str);
  // The text printf-formatted, cut to maxLength bytes.
  virtual void SetStrFmt(int maxLength, const char* format, ...);
  virtual void ClearStr() { SetStr(""); }
  const IColor& GetBGColor() const { return mBGColor; }
  bool GetSizeToText() const { return mSetBoundsBasedOnStr; }
  // Shrinks or grows the rectangle to the measured text about the centre of the given rectangle.
  void SetBoundsBasedOnStr();

protected:
  std::string mStr;

private:
  IColor mBGColor;
  bool mSetBoundsBasedOnStr = false;
  // The rectangle given at construction: size-to-text centres on it.
  IRECT mRequestedBounds;
};
