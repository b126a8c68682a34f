#pragma once

#include "framework/graphics/IControl.h"
#include "framework/graphics/IVectorBase.h"

// The vector push button: a pressable body in its shape (shape Rectangle: corners rounded by the
// style's roundness) with the label inside or above it. A click presses it (value 1), remembers
// the click point for the splash and runs the action function; the button is released when the
// click animation ends, or at the mouse-up when no animation runs.
class IVButtonControl : public IControl, public IVectorBase
{
public:
  IVButtonControl(const IRECT& bounds, IActionFunction actionFunc = SplashClickActionFunc, const char* label = "",
                  const IVStyle& style = kDefaultStyle, bool labelInButton = true, bool valueInButton = true,
                  EVShape shape = EVShape::Rectangle);
  ~IVButtonControl() override;

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  virtual void DrawWidget(IGraphics& g);
  void OnResize() override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }
  void OnEndAnimation() override;

  EVShape GetShape() const { return mShape; }
};

// Steps the splash of SplashClickActionFunc: the splash grows with the animation's progress and
// the animation ends once its time is up.
void SplashAnimationFunc(IControl* pCaller);
