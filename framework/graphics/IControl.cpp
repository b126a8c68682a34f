/*
 * Base behaviour for editor controls: value slots, each a normalised value with an optional
 * parameter link, and the paths values take. Values from the plug-in arrive through
 * SetValueFromDelegate and only redraw. User values go through SetValueFromUserInput or
 * SetDirty(true), which send them to the delegate, update peer controls through the graphics
 * context and run the action function. Hover, hide, disable, resize and animation changes mark the
 * control dirty for redraw.
 */
#include "framework/graphics/IControl.h"

#include <algorithm>
#include <cmath>

#include "framework/core/IEditorDelegate.h"
#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPopupMenu.h"

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction actionFunc)
  : mRECT(bounds), mTargetRECT(bounds), mActionFunc(std::move(actionFunc))
{
  // The constructor creates slot 0, so valIdx 0 exists on every control; AddValue appends more.
  mVals.push_back({paramIdx, 0.0});
}

IControl::IControl(const IRECT& bounds, IActionFunction actionFunc)
  : IControl(bounds, kNoParameter, std::move(actionFunc))
{
}

IControl::~IControl() = default;

void IControl::AttachToGraphics(IGraphics& graphics, int ctrlTag, const char* group)
{
  mGraphics = &graphics;
  mTag = ctrlTag;
  mGroup = group ? group : "";
}

IEditorDelegate* IControl::GetDelegate() const
{
  return mGraphics ? mGraphics->GetDelegate() : nullptr;
}

void IControl::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  // kNoValIdx resets every slot, each one sent to the host as its own gesture.
  SetValueToDefault(kNoValIdx);
}

void IControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  // Only the change of state redraws, so repeated move events over the control do not dirty it
  // each time.
  if (!mMouseIsOver)
  {
    mMouseIsOver = true;
    SetDirty(false);
  }
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    mMouseIsOver = false;
    SetDirty(false);
  }
}

void IControl::OnEndAnimation()
{
  // Cleared before the end action runs, so that action can start a new animation without it being
  // wiped.
  mAnimationFunc = nullptr;
  SetDirty(false);
  if (mAnimationEndActionFunc)
    mAnimationEndActionFunc(this);
}

void IControl::SetValueFromDelegate(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  // An equal value skips the redraw. Nothing is sent back, so a host update does not return to the
  // host.
  if (GetValue(valIdx) != value)
  {
    SetValue(value, valIdx);
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  // The clamped value is stored first, then begin, send (SetDirty with triggerAction) and end, so
  // the host sees one whole gesture around the change.
  SetValue(value, valIdx);
  BeginUserGesture(valIdx);
  SetDirty(true, valIdx);
  EndUserGesture(valIdx);
}

void IControl::OnPopupMenuSelection(IPopupMenu* pSelectedMenu, int valIdx)
{
  // A null menu means it was dismissed, and the value stays as it was.
  if (!pSelectedMenu || valIdx <= kNoValIdx)
    return;
  const IParam* param = GetParam(valIdx);
  if (!param)
    return;
  // The chosen item index is taken as the parameter's plain value and normalised by the parameter.
  SetValueFromUserInput(param->ToNormalized(static_cast<double>(pSelectedMenu->GetChosenItemIdx())), valIdx);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::SetDisabled(bool disable)
{
  mDisabled = disable;
  // The disabled look lives in the blend weight. Enabling sets the weight back to 1, overwriting
  // any weight set with SetBlend.
  mBlend.mWeight = disable ? kDisabledBlendWeight : 1.f;
  SetDirty(false);
}

void IControl::SetDirty(bool triggerAction, int valIdx)
{
  mDirty = true;
  if (!triggerAction)
    return;
  // An index above kNoValIdx sends one slot. An out-of-range one sends nothing because its param
  // index reads as kNoParameter.
  if (valIdx > kNoValIdx)
    SendValue(valIdx);
  else
  {
    for (int i = 0; i < NVals(); ++i)
      SendValue(i);
  }
  // The action runs only after every value has been sent.
  if (mActionFunc)
    mActionFunc(this);
}

void IControl::SendValue(int valIdx)
{
  const int paramIdx = GetParamIdx(valIdx);
  if (paramIdx == kNoParameter)
    return;
  if (IEditorDelegate* delegate = GetDelegate())
    delegate->SendParameterValueFromUI(paramIdx, GetValue(valIdx));
  if (mGraphics)
    mGraphics->UpdatePeers(this, valIdx);
}

void IControl::AddValue(int paramIdx)
{
  mVals.push_back({paramIdx, 0.0});
}

double IControl::GetValue(int valIdx) const
{
  return valIdx >= 0 && valIdx < NVals() ? mVals[static_cast<std::size_t>(valIdx)].value : 0.0;
}

void IControl::SetValue(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  mVals[static_cast<std::size_t>(valIdx)].value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

int IControl::GetParamIdx(int valIdx) const
{
  return valIdx >= 0 && valIdx < NVals() ? mVals[static_cast<std::size_t>(valIdx)].paramIdx : kNoParameter;
}

void IControl::SetParamIdx(int paramIdx, int valIdx)
{
  if (valIdx >= 0 && valIdx < NVals())
    mVals[static_cast<std::size_t>(valIdx)].paramIdx = paramIdx;
}

int IControl::LinkedToParam(int paramIdx) const
{
  if (paramIdx == kNoParameter)
    return kNoValIdx;
  for (int i = 0; i < NVals(); ++i)
  {
    if (mVals[static_cast<std::size_t>(i)].paramIdx == paramIdx)
      return i;
  }
  return kNoValIdx;
}

IParam* IControl::GetParam(int valIdx) const
{
  IEditorDelegate* delegate = GetDelegate();
  const int paramIdx = GetParamIdx(valIdx);
  return delegate && paramIdx != kNoParameter ? delegate->GetParam(paramIdx) : nullptr;
}

void IControl::SetValueToDefault(int valIdx)
{
  // kNoValIdx covers slots 0 to NVals() - 1. Any other index is used as given, and GetParam
  // returns null for one out of range.
  const int first = valIdx > kNoValIdx ? valIdx : 0;
  const int last = valIdx > kNoValIdx ? valIdx : NVals() - 1;
  for (int i = first; i <= last; ++i)
  {
    if (const IParam* param = GetParam(i))
      SetValueFromUserInput(param->ToNormalized(param->GetDefault()), i);
  }
}

void IControl::BeginUserGesture(int valIdx)
{
  const int paramIdx = GetParamIdx(valIdx);
  IEditorDelegate* delegate = GetDelegate();
  if (delegate && paramIdx != kNoParameter)
    delegate->BeginInformHostOfParamChangeFromUI(paramIdx);
}

void IControl::EndUserGesture(int valIdx)
{
  const int paramIdx = GetParamIdx(valIdx);
  IEditorDelegate* delegate = GetDelegate();
  if (delegate && paramIdx != kNoParameter)
    delegate->EndInformHostOfParamChangeFromUI(paramIdx);
}

void IControl::PromptUserInput(const IRECT& bounds, int valIdx)
{
  const IParam* param = GetParam(valIdx);
  if (!param || !mGraphics)
    return;
  WDL_String display;
  // The entry field starts with the plain value converted back from the slot's normalised value.
  param->GetDisplay(param->FromNormalized(GetValue(valIdx)), display, false);
  mGraphics->CreateTextEntry(*this, mText, bounds, display.Get(), valIdx);
}

void IControl::SetRECT(const IRECT& bounds)
{
  mRECT = bounds;
  OnResize();
  SetDirty(false);
}

void IControl::SetTargetAndDrawRECTs(const IRECT& bounds)
{
  mRECT = bounds;
  mTargetRECT = bounds;
  OnResize();
  SetDirty(false);
}

void IControl::SetAnimation(const IAnimationFunction& func, double durationSeconds)
{
  mAnimationFunc = func;
  // Without a context the start is 0, and GetAnimationProgress then uses the start as the current
  // time, giving progress 0.
  mAnimationStart = mGraphics ? mGraphics->GetTime() : 0.0;
  mAnimationDuration = durationSeconds;
  SetDirty(false);
}

double IControl::GetAnimationProgress() const
{
  if (!mAnimationFunc)
    return 0.0;
  // A zero, negative or NaN duration reports just over 1, so the animation counts as already over.
  if (!(mAnimationDuration > 0.0))
    return 1.0 + 1e-9;
  const double now = mGraphics ? mGraphics->GetTime() : mAnimationStart;
  return (now - mAnimationStart) / mAnimationDuration;
}

void IControl::Animate()
{
  if (mAnimationFunc)
  {
    // The function may end the animation (and clear mAnimationFunc) while it runs.
    const IAnimationFunction func = mAnimationFunc;
    func(this);
  }
}
