#pragma once

#include "framework/graphics/IControl.h"
#include "framework/graphics/IVectorBase.h"

// A framed section panel: the title in the label strip at the top, the body below it drawn as a
// pressable rectangle that is never pressed. Takes no mouse and shows no value.
class IVPanelControl : public IControl, public IVectorBase
{
public:
  IVPanelControl(const IRECT& bounds, const char* label = "", const IVStyle& style = kDefaultStyle);
  ~IVPanelControl() override;

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  virtual void DrawWidget(IGraphics& g);
  void OnResize() override;
};
