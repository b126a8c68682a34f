#pragma once

#include <string>

#include "framework/graphics/IRECT.h"
#include "framework/graphics/IShadow.h"
#include "framework/graphics/IVStyle.h"

class IControl;
class IGraphics;

// Shapes of pressable widgets.
enum class EVShape
{
  Rectangle = 0, // corners rounded by the style's roundness
  Ellipse = 1,
  Triangle = 2,
  EndsRounded = 3,
  AllRounded = 4
};

// The drawing mix-in of the vector controls: a style (IVStyle), a label and a value text, and the
// split of the control's rectangle into a label strip at the top, the widget, and a value strip
// at the bottom. A vector control derives from IControl and from this, and binds the two with
// AttachIControl in its constructor.
class IVectorBase
{
public:
  IVectorBase(const IVStyle& style, bool labelInWidget = false, bool valueInWidget = false);
  virtual ~IVectorBase();

  // Binds the drawing to pControl (its rectangle, blend and state) and sets the label.
  void AttachIControl(IControl* pControl, const char* label);

  const IVStyle& GetStyle() const { return mStyle; }
  // Replaces the style; the rectangles are made again when the control is attached.
  void SetStyle(const IVStyle& style);
  const IColor& GetColor(EVColor role) const { return mStyle.GetColor(role); }

  const std::string& GetLabelStr() const { return mLabelStr; }
  void SetLabelStr(const char* label) { mLabelStr = label ? label : ""; }
  const std::string& GetValueStr() const { return mValueStr; }
  void SetValueStr(const char* value) { mValueStr = value ? value : ""; }
  bool GetLabelInWidget() const { return mLabelInWidget; }
  bool GetValueInWidget() const { return mValueInWidget; }

  const IRECT& GetWidgetBounds() const { return mWidgetBounds; }
  const IRECT& GetLabelBounds() const { return mLabelBounds; }
  const IRECT& GetValueBounds() const { return mValueBounds; }

  // Splits parent: a label strip of the label text's size at the top (when the label shows and
  // is not drawn in the widget), a value strip of the value text's size at the bottom (likewise, for controls that have a value),
  // and the rest scaled about its centre by the widget fraction for the widget; a widget with a
  // handle (a knob) is the largest square centred in it. A label or value drawn in the widget
  // takes the widget's rectangle. Returns the widget's rectangle.
  IRECT MakeRects(const IRECT& parent, bool hasHandle = false);

  // Fills bounds with the background colour at the control's blend.
  void DrawBackground(IGraphics& g, const IRECT& bounds);
  // The label in its rectangle, when shown and not empty.
  void DrawLabel(IGraphics& g);
  // The value text in its rectangle, when shown and not empty; with mouseOver the rectangle is
  // outlined in the frame colour (an editable value under the mouse).
  void DrawValue(IGraphics& g, bool mouseOver);

  // A widget body in the state given: the shadow of an embossed shape, the body in the foreground
  // colour (pressed colour when pressed), the highlight over it under the mouse, a running splash,
  // and the frame. Returns the rectangle the body took (see GetAdjustedHandleBounds).
  IRECT DrawPressableShape(IGraphics& g, EVShape shape, const IRECT& bounds, bool pressed, bool mouseOver,
                           bool disabled);
  IRECT DrawPressableRectangle(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver, bool disabled);
  IRECT DrawPressableEllipse(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver, bool disabled);
  IRECT DrawPressableTriangle(IGraphics& g, const IRECT& bounds, bool pressed, bool mouseOver, bool disabled);

  // bounds inset by half the frame thickness when frames are drawn, and by the shadow offset at
  // the left, right and bottom edges when shadows are drawn.
  IRECT GetAdjustedHandleBounds(const IRECT& bounds) const;
  // The style's roundness times half the shorter side of bounds.
  float GetRoundedCornerRadius(const IRECT& bounds) const;
  // The drop shadow that knobs and switches give their layer: the shadow colour, the style's
  // blur and opacity, and its offsets (none while pressed).
  IShadow GetLayerDropShadow(bool pressed) const;

  // The splash of a click: a circle in the highlight colour about the click point, growing while
  // the click animation runs.
  void SetSplashPoint(float x, float y);
  void SetSplashRadius(float radius) { mSplashRadius = radius; }
  float GetSplashRadius() const { return mSplashRadius; }
  float GetMaxSplashRadius() const { return mMaxSplashRadius; }
  void DrawSplash(IGraphics& g);

protected:
  IControl* mControl = nullptr;
  IVStyle mStyle;
  bool mLabelInWidget = false;
  bool mValueInWidget = false;
  std::string mLabelStr;
  std::string mValueStr;
  IRECT mWidgetBounds;
  IRECT mLabelBounds;
  IRECT mValueBounds;
  EVShape mShape = EVShape::Rectangle;
  // Controls that never show a value (panels) reserve no value strip.
  bool mHasValue = true;

private:
  IRECT DrawPressableRoundRect(IGraphics& g, const IRECT& bounds, float roundness, bool pressed, bool mouseOver,
                               bool disabled);

  float mSplashX = 0.f;
  float mSplashY = 0.f;
  float mSplashRadius = 0.f;
  float mMaxSplashRadius = 50.f;
};
