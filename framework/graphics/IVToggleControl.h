#pragma once

#include <string>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IVectorBase.h"

// The vector on/off switch: a label strip at the top (the parameter's name when the label is
// empty) and a pressable body that shows the off or on text inside and takes the pressed colour
// while on (value above 0.5). A click toggles the value.
class IVToggleControl : public IControl, public IVectorBase
{
public:
  IVToggleControl(const IRECT& bounds, int paramIdx = kNoParameter, const char* label = "",
                  const IVStyle& style = kDefaultStyle, const char* offText = "OFF", const char* onText = "ON");
  IVToggleControl(const IRECT& bounds, IActionFunction actionFunc, const char* label = "",
                  const IVStyle& style = kDefaultStyle, const char* offText = "OFF", const char* onText = "ON",
                  bool initialState = false);
  ~IVToggleControl() override;

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  virtual void DrawWidget(IGraphics& g);
  void OnInit() override;
  void OnResize() override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  // A double click toggles again, like a second click.
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }

  bool IsOn() const { return GetValue() > 0.5; }
  const std::string& GetOffText() const { return mOffText; }
  const std::string& GetOnText() const { return mOnText; }

private:
  std::string mOffText;
  std::string mOnText;
};
