#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/IActionFunction.h"
#include "framework/graphics/IBlend.h"
#include "framework/graphics/IMouseMod.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IText.h"

class IEditorDelegate;
class IGraphics;
class IParam;
class IPopupMenu;

inline constexpr int kNoParameter = -1;
inline constexpr int kNoValIdx = -1;
inline constexpr int kNoTag = -1;

// Drawn at this weight while a control is disabled.
inline constexpr float kDisabledBlendWeight = 0.4f;
// Length of a click animation.
inline constexpr double kDefaultAnimationDurationSeconds = 0.2;

// Steps an animation: called once per frame while the animation runs.
using IAnimationFunction = std::function<void(IControl* pCaller)>;

// One element of the editor: a rectangle that draws itself, reacts to the mouse and may hold
// values linked to plug-in parameters. A control holds one value per linked parameter (at least
// one), each normalised to 0..1.
//
// A control is created with new and owned by the graphics context from IGraphics::AttachControl
// on; the context deletes it when it closes. Everything runs on the UI thread.
class IControl
{
public:
  IControl(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction actionFunc = nullptr);
  IControl(const IRECT& bounds, IActionFunction actionFunc);
  virtual ~IControl();

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Mouse events in editor coordinates. Without an override they do nothing (except as noted);
  // each control implements its own gestures.
  virtual void OnMouseDown(float x, float y, const IMouseMod& mod) {}
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod) {}
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {}
  // Sets every linked value to its parameter's default.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta) {}
  // The pointer moved over the control (mouse-over tracking on) or left it.
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();
  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }

  // Called once the control belongs to a graphics context (GetUI() and GetDelegate() work), before
  // its first OnResize.
  virtual void OnInit() {}
  // The control's rectangle changed (also once right after it was attached).
  virtual void OnResize() {}
  // The context's drawing scale changed.
  virtual void OnRescale() {}
  // The running animation ended.
  virtual void OnEndAnimation();

  // A value arriving from the plug-in (host automation, preset recall): shown, not sent back.
  virtual void SetValueFromDelegate(double value, int valIdx = 0);
  // A value the user entered some other way than with the mouse (text entry, menu): sent to the
  // plug-in as one gesture.
  virtual void SetValueFromUserInput(double value, int valIdx = 0);
  // The popup menu opened for this control closed: the menu with its choice, or null when it was
  // dismissed. With a linked parameter at valIdx the chosen index becomes its value.
  virtual void OnPopupMenuSelection(IPopupMenu* pSelectedMenu, int valIdx);
  // Text confirmed in the entry field opened for this control at a value without a linked
  // parameter (text for a parameter goes to the parameter, see IGraphics::CreateTextEntry).
  virtual void OnTextEntryCompletion(const char* str, int valIdx) {}

  virtual void Draw(IGraphics& g) = 0;
  // Whether Draw moves the control's own state on (a meter's ballistics step once per Draw), so
  // that each Draw may show something new: such a control is drawn whole and at most once a frame.
  // A control whose Draw only shows what it holds says false, and a partial frame may then draw it
  // clipped to any part of it (IGraphics::DirtyAreas). Assumed of every control that does not say.
  virtual bool DrawStepsState() const { return true; }

  virtual void Hide(bool hide);
  virtual void SetDisabled(bool disable);
  // Marks the control for redraw. With triggerAction the changed value (valIdx, or every value for
  // kNoValIdx) goes to the plug-in and to the other controls of the same parameter, and the action
  // function runs.
  virtual void SetDirty(bool triggerAction = true, int valIdx = kNoValIdx);
  void SetClean() { mDirty = false; }
  // Drawn: clean, and its pixels lie within its current rectangle until it moves again.
  void SetDrawn()
  {
    mDirty = false;
    mLastDrawnRECT = mRECT;
  }
  // The rectangle the control had when it was last drawn (empty before): a control that moved or
  // shrank since has its old place to repaint too.
  const IRECT& GetLastDrawnRECT() const { return mLastDrawnRECT; }
  // Dirty, or running an animation.
  virtual bool IsDirty() const { return mDirty || mAnimationFunc != nullptr; }
  // The value the point (x, y) of the control stands for: the one value of a single-value
  // control, else kNoValIdx (all of them).
  virtual int GetValIdxForPos(float x, float y) const { return NVals() == 1 ? 0 : kNoValIdx; }

  // Values.
  int NVals() const { return static_cast<int>(mVals.size()); }
  // Adds a value slot linked to paramIdx (or to none).
  void AddValue(int paramIdx = kNoParameter);
  double GetValue(int valIdx = 0) const;
  // Stores the value, clamped to 0..1; no redraw, nothing sent.
  void SetValue(double value, int valIdx = 0);
  int GetParamIdx(int valIdx = 0) const;
  void SetParamIdx(int paramIdx, int valIdx = 0);
  // The value slot linked to paramIdx, or kNoValIdx.
  int LinkedToParam(int paramIdx) const;
  // The parameter linked at valIdx; null without a delegate or a link.
  IParam* GetParam(int valIdx = 0) const;
  void SetValueToDefault(int valIdx = kNoValIdx);

  // Gestures on linked parameters: the host hears begin, values, end.
  void BeginUserGesture(int valIdx = 0);
  void EndUserGesture(int valIdx = 0);

  // Opens a text entry field over bounds, in the control's text style, with the linked parameter's
  // value as text; the confirmed text is read by the parameter and becomes the value.
  void PromptUserInput(const IRECT& bounds, int valIdx = 0);
  const IText& GetText() const { return mText; }
  void SetText(const IText& text) { mText = text; }

  const IRECT& GetRECT() const { return mRECT; }
  // Sets the drawing rectangle; OnResize follows.
  void SetRECT(const IRECT& bounds);
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  // The mouse has to enter the new target again: the mouse-over flag is cleared.
  void SetTargetRECT(const IRECT& bounds)
  {
    mTargetRECT = bounds;
    mMouseIsOver = false;
  }
  // Both rectangles at once; OnResize follows.
  void SetTargetAndDrawRECTs(const IRECT& bounds);

  int GetTag() const { return mTag; }
  const std::string& GetGroup() const { return mGroup; }
  bool IsHidden() const { return mHide; }
  bool IsDisabled() const { return mDisabled; }
  bool GetMouseIsOver() const { return mMouseIsOver; }
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  const IBlend& GetBlend() const { return mBlend; }
  void SetBlend(const IBlend& blend) { mBlend = blend; }
  const std::string& GetTooltip() const { return mTooltip; }
  void SetTooltip(const char* tooltip) { mTooltip = tooltip ? tooltip : ""; }
  // Whether a double click reaches OnMouseDblClick (else it arrives as a second mouse-down).
  bool GetMouseDblAsSingleClick() const { return mDblAsSingleClick; }
  void SetMouseDblAsSingleClick(bool single) { mDblAsSingleClick = single; }

  const IActionFunction& GetActionFunction() const { return mActionFunc; }
  void SetActionFunction(const IActionFunction& actionFunc) { mActionFunc = actionFunc; }
  void SetAnimationEndActionFunction(const IActionFunction& func) { mAnimationEndActionFunc = func; }

  // Animations: func runs once per frame (IGraphics::Animate) for durationSeconds.
  void SetAnimation(const IAnimationFunction& func, double durationSeconds = kDefaultAnimationDurationSeconds);
  const IAnimationFunction& GetAnimationFunction() const { return mAnimationFunc; }
  // Elapsed share of the running animation; above 1 once its time is up, 0 when none runs.
  double GetAnimationProgress() const;
  void Animate();

  // The graphics context and the plug-in it shows; null before the control is attached.
  IGraphics* GetUI() const { return mGraphics; }
  IEditorDelegate* GetDelegate() const;

  // Called by IGraphics when it takes the control.
  void AttachToGraphics(IGraphics& graphics, int ctrlTag, const char* group);

protected:
  IRECT mRECT;
  IRECT mTargetRECT;
  IBlend mBlend;
  IText mText;
  bool mMouseIsOver = false;
  bool mIgnoreMouse = false;

private:
  struct ValueSlot
  {
    int paramIdx = kNoParameter;
    double value = 0.0;
  };

  void SendValue(int valIdx);

  std::vector<ValueSlot> mVals;
  IGraphics* mGraphics = nullptr;
  int mTag = kNoTag;
  std::string mGroup;
  bool mHide = false;
  bool mDisabled = false;
  bool mDirty = true;
  IRECT mLastDrawnRECT;
  bool mDblAsSingleClick = false;
  std::string mTooltip;
  IActionFunction mActionFunc;
  IActionFunction mAnimationEndActionFunc;
  IAnimationFunction mAnimationFunc;
  double mAnimationStart = 0.0;
  double mAnimationDuration = 0.0;
};
