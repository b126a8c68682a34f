#pragma once

#include <string>

#include "framework/graphics/ITextControl.h"

class IParam;

// A text field showing the value of one parameter: its display text, followed by a space and its
// unit label when showParamLabel is set. A left or right click prompts for a new value. Double
// clicks arrive as single clicks. Without a linked parameter it shows its own text.
class ICaptionControl : public ITextControl
{
public:
  ICaptionControl(const IRECT& bounds, int paramIdx, const IText& text = IText(),
                  const IColor& bgColor = COLOR_TRANSPARENT, bool showParamLabel = true);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void Draw(IGraphics& g) override;

  bool GetShowParamLabel() const { return mShowParamLabel; }

protected:
  // The caption of param's current value: its display text (a named value by its name), then,
  // with the unit label shown, a space and the label.
  std::string CaptionForParam(const IParam& param) const;

  bool mShowParamLabel = true;
};
