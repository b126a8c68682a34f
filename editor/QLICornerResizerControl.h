#pragma once

#include "framework/graphics/ICornerResizerControl.h"

// The editor's corner resizer: the framework's, drawn as a translucent orange triangle in every
// state.
class QLICornerResizerControl : public ICornerResizerControl
{
public:
  QLICornerResizerControl(const IRECT& graphicsBounds, float size);
  ~QLICornerResizerControl() override;

  void Draw(IGraphics& g) override;
};

// The triangle's colour: the switches' orange at alpha 128.
inline constexpr IColor kCornerResizerColor(128, 255, 205, 67);
