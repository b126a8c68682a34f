#pragma once

#include "framework/graphics/IControl.h"
#include "framework/graphics/IPattern.h"

// A rectangle filled with a pattern; takes no mouse. IGraphics::AttachPanelBackground puts one
// behind every control.
class IPanelControl : public IControl
{
public:
  explicit IPanelControl(const IRECT& bounds, const IPattern& pattern = IPattern(COLOR_BLACK));

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }

  const IPattern& GetPattern() const { return mPattern; }
  void SetPattern(const IPattern& pattern);

private:
  IPattern mPattern;
};
