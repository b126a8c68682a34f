// IGraphics: the control list, values from the plug-in, redrawing and control-level dialogs.
#include "framework/graphics/IGraphics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "framework/core/IEditorDelegate.h"
#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/IPanelControl.h"

IControl* IGraphics::AttachControl(IControl* pControl, int ctrlTag, const char* group)
{
  if (!pControl)
    return nullptr;
  mControls.emplace_back(pControl);
  pControl->AttachToGraphics(*this, ctrlTag, group);
  if (ctrlTag != kNoTag)
    mTaggedControls.emplace(ctrlTag, pControl);
  pControl->OnInit();
  pControl->OnResize();
  if (mDelegate)
  {
    for (int i = 0; i < pControl->NVals(); ++i)
    {
      if (const IParam* param = pControl->GetParam(i))
        pControl->SetValue(param->GetNormalized(), i);
    }
  }
  pControl->SetDirty(false);
  return pControl;
}

void IGraphics::AttachCornerResizer(ICornerResizerControl* pControl, EUIResizerMode mode, bool layoutOnResize)
{
  if (!pControl)
    return;
  if (mCapturedControl == mCornerResizer.get())
    mCapturedControl = nullptr;
  if (mMouseOverControl == mCornerResizer.get())
    mMouseOverControl = nullptr;
  mCornerResizer.reset(pControl);
  SetResizerMode(mode);
  SetLayoutOnResize(layoutOnResize);
  pControl->AttachToGraphics(*this, kNoTag, "");
  pControl->OnInit();
  pControl->OnRescale();
  pControl->SetDirty(false);
}

void IGraphics::AttachPanelBackground(const IPattern& pattern)
{
  auto* pBackground = new IPanelControl(GetBounds(), pattern);
  mControls.emplace(mControls.begin(), pBackground);
  pBackground->AttachToGraphics(*this, kNoTag, "");
  pBackground->OnInit();
  pBackground->OnResize();
  pBackground->SetDirty(false);
}

IControl* IGraphics::GetControl(int idx) const
{
  return idx >= 0 && idx < NControls() ? mControls[static_cast<std::size_t>(idx)].get() : nullptr;
}

int IGraphics::GetControlIdx(const IControl* pControl) const
{
  for (int i = 0; i < NControls(); ++i)
  {
    if (mControls[static_cast<std::size_t>(i)].get() == pControl)
      return i;
  }
  return -1;
}

IControl* IGraphics::GetControlWithTag(int ctrlTag) const
{
  const auto found = mTaggedControls.find(ctrlTag);
  return found == mTaggedControls.end() ? nullptr : found->second;
}

void IGraphics::ForAllControls(const std::function<void(IControl&)>& func)
{
  for (const auto& control : mControls)
    func(*control);
  if (mCornerResizer)
    func(*mCornerResizer);
}

void IGraphics::ForControlInGroup(const char* group, const std::function<void(IControl&)>& func)
{
  const std::string name = group ? group : "";
  for (const auto& control : mControls)
  {
    if (control->GetGroup() == name)
      func(*control);
  }
}

void IGraphics::RemoveAllControls()
{
  ReleaseMouseState();
  mTaggedControls.clear();
  mControls.clear();
  mCornerResizer.reset();
}

void IGraphics::ReleaseMouseState()
{
  mCapturedControl = nullptr;
  mMouseOverControl = nullptr;
}

void IGraphics::SetAllControlsDirty()
{
  ForAllControls([](IControl& control) { control.SetDirty(false); });
}

void IGraphics::SetParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  if (std::this_thread::get_id() != mUIThread)
    return;
  double normalizedValue = value;
  if (!normalized)
  {
    const IParam* param = mDelegate ? mDelegate->GetParam(paramIdx) : nullptr;
    if (!param)
      return;
    normalizedValue = param->ToNormalized(value);
  }
  for (const auto& control : mControls)
  {
    const int valIdx = control->LinkedToParam(paramIdx);
    if (valIdx != kNoValIdx)
      control->SetValueFromDelegate(normalizedValue, valIdx);
  }
}

void IGraphics::SyncControlsToParameters()
{
  if (!mDelegate)
    return;
  // Round trips through a parameter's shape move a value by a few ulps; only real changes count.
  constexpr double kTolerance = 1e-9;
  for (const auto& control : mControls)
  {
    if (control.get() == mCapturedControl)
      continue;
    for (int i = 0; i < control->NVals(); ++i)
    {
      const IParam* param = control->GetParam(i);
      if (!param)
        continue;
      const double value = param->GetNormalized();
      if (std::abs(value - control->GetValue(i)) > kTolerance)
        control->SetValueFromDelegate(value, i);
    }
  }
}

void IGraphics::OnHostIdle()
{
  SyncControlsToParameters();
  OnFrame();
}

void IGraphics::SetControlValueFromDelegate(int ctrlTag, double normalizedValue)
{
  if (std::this_thread::get_id() != mUIThread)
    return;
  if (IControl* control = GetControlWithTag(ctrlTag))
    control->SetValueFromDelegate(normalizedValue, 0);
}

void IGraphics::UpdatePeers(IControl* pCaller, int callerValIdx)
{
  if (!pCaller)
    return;
  const int paramIdx = pCaller->GetParamIdx(callerValIdx);
  if (paramIdx == kNoParameter)
    return;
  const double value = pCaller->GetValue(callerValIdx);
  for (const auto& control : mControls)
  {
    if (control.get() == pCaller)
      continue;
    const int valIdx = control->LinkedToParam(paramIdx);
    if (valIdx != kNoValIdx)
      control->SetValueFromDelegate(value, valIdx);
  }
}

bool IGraphics::IsDirty() const
{
  for (const auto& control : mControls)
  {
    if (control->IsDirty())
      return true;
  }
  return mCornerResizer && mCornerResizer->IsDirty();
}

void IGraphics::DrawControl(IControl& control)
{
  if (!control.IsHidden())
  {
    PathClipRegion(control.GetRECT());
    control.Draw(*this);
    PathClipRegion();
  }
  control.SetClean();
}

void IGraphics::Draw()
{
  BeginFrame();
  // Drawing may add nothing to the list, but keep to indices in case a control's Draw attaches.
  for (std::size_t i = 0; i < mControls.size(); ++i)
    DrawControl(*mControls[i]);
  if (mCornerResizer)
    DrawControl(*mCornerResizer);
  EndFrame();
}

bool IGraphics::OnFrame()
{
  for (std::size_t i = 0; i < mControls.size(); ++i)
    mControls[i]->Animate();
  if (mCornerResizer)
    mCornerResizer->Animate();
  if (!IsDirty())
    return false;
  Draw();
  return true;
}

double IGraphics::GetTime() const
{
  if (mClock)
    return mClock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void IGraphics::OnScaleOrSizeChanged()
{
  UpdateBackendTarget();
  ForAllControls([](IControl& control) { control.OnRescale(); });
  SetAllControlsDirty();
  OnWindowSizeChanged();
}

IPopupMenu* IGraphics::CreatePopupMenu(IControl& control, IPopupMenu& menu, const IRECT& bounds, int valIdx)
{
  IPopupMenu* pResult = CreatePopupMenu(menu, bounds);
  control.OnPopupMenuSelection(pResult, valIdx);
  return pResult;
}

void IGraphics::CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str,
                                int valIdx)
{
  CreateTextEntry(text, bounds, str, [&control, valIdx](const std::string& entered) {
    if (const IParam* param = control.GetParam(valIdx))
    {
      // Text that names no value (or no finite one) leaves the parameter as it is.
      double value = 0.0;
      if (param->StringToValue(entered.c_str(), value) && std::isfinite(value))
        control.SetValueFromUserInput(param->ToNormalized(param->Constrain(value)), valIdx);
    }
    else
    {
      control.OnTextEntryCompletion(entered.c_str(), valIdx);
    }
  });
}

bool IGraphics::PromptForFile(WDL_String& fileName, WDL_String& path, EFileAction action, const char* ext)
{
  std::string name = fileName.Get();
  std::string folder = path.Get();
  const bool chosen = PromptForFile(name, folder, action, ext);
  fileName.Set(name.c_str());
  path.Set(folder.c_str());
  return chosen;
}
