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
  if (mCapturedControl && mCapturedControl == mCornerResizer.get())
    ReleaseMouseCapture();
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
  // A control taken away in mid-drag still ends its gesture.
  ReleaseMouseCapture();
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
  control.SetDrawn();
}

void IGraphics::DrawControlIn(IControl& control, const IRECT& area)
{
  if (control.IsHidden())
    return;
  const IRECT clip = control.GetRECT().Intersect(area);
  if (clip.Empty())
    return;
  PathClipRegion(clip);
  control.Draw(*this);
  PathClipRegion();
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

void IGraphics::AnimateControls()
{
  for (std::size_t i = 0; i < mControls.size(); ++i)
    mControls[i]->Animate();
  if (mCornerResizer)
    mCornerResizer->Animate();
}

bool IGraphics::OnFrame()
{
  AnimateControls();
  if (!IsDirty())
    return false;
  Draw();
  return true;
}

IRECT IGraphics::CoverWithWindowPixels(const IRECT& bounds) const
{
  const IRECT inside = bounds.Intersect(GetBounds());
  if (inside.Empty())
    return IRECT();
  const float scale = mDrawScale;
  return IRECT(std::floor(inside.L * scale) / scale, std::floor(inside.T * scale) / scale,
               std::ceil(inside.R * scale) / scale, std::ceil(inside.B * scale) / scale);
}

std::vector<IRECT> IGraphics::DirtyAreas() const
{
  std::vector<const IControl*> controls;
  for (const auto& control : mControls)
    controls.push_back(control.get());
  if (mCornerResizer)
    controls.push_back(mCornerResizer.get());

  std::vector<IRECT> areas;
  for (const IControl* control : controls)
  {
    if (!control->IsDirty())
      continue;
    areas.push_back(CoverWithWindowPixels(control->GetRECT()));
    if (control->GetLastDrawnRECT() != control->GetRECT())
      areas.push_back(CoverWithWindowPixels(control->GetLastDrawnRECT()));
  }
  std::erase_if(areas, [](const IRECT& area) { return area.Empty(); });

  // A control whose Draw steps its state (a meter's ballistics) must be drawn whole and once a
  // frame: an area takes in every such control it meets, and areas that overlap become one, until
  // neither happens any more. Such a control then lies whole in one area and meets no other. Every
  // other control only shows what it holds, so drawing it clipped to the part of it an area holds
  // (a panel behind the area, a neighbour that a widened area cuts by a fraction of a pixel) paints
  // there what a whole frame would; it does not widen the area.
  for (bool grew = true; grew;)
  {
    grew = false;
    for (IRECT& area : areas)
    {
      for (const IControl* control : controls)
      {
        const IRECT& bounds = control->GetRECT();
        if (control->IsHidden() || !control->DrawStepsState() || !bounds.Intersects(area) || area.Contains(bounds))
          continue;
        const IRECT grown = CoverWithWindowPixels(area.Union(bounds));
        if (grown != area)
        {
          area = grown;
          grew = true;
        }
      }
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
    {
      for (std::size_t j = i + 1; j < areas.size();)
      {
        if (areas[i].Intersects(areas[j]) || areas[i] == areas[j])
        {
          areas[i] = CoverWithWindowPixels(areas[i].Union(areas[j]));
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          grew = true;
        }
        else
          ++j;
      }
    }
  }
  return areas;
}

void IGraphics::DrawAreas(const std::vector<IRECT>& areas)
{
  for (const IRECT& area : areas)
  {
    if (area.Empty())
      continue;
    while (!mLayerStack.empty())
      EndLayer();
    mBackend->BeginPartialFrame(area);
    // Drawing may add nothing to the list, but keep to indices in case a control's Draw attaches.
    for (std::size_t i = 0; i < mControls.size(); ++i)
      DrawControlIn(*mControls[i], area);
    if (mCornerResizer)
      DrawControlIn(*mCornerResizer, area);
    EndFrame();
  }
  // Every dirty control lay inside an area, and was drawn there whole.
  for (std::size_t i = 0; i < mControls.size(); ++i)
  {
    if (mControls[i]->IsDirty())
      mControls[i]->SetDrawn();
  }
  if (mCornerResizer && mCornerResizer->IsDirty())
    mCornerResizer->SetDrawn();
}

std::vector<IRECT> IGraphics::OnPartialFrame()
{
  AnimateControls();
  std::vector<IRECT> areas = DirtyAreas();
  if (areas.empty())
    return areas;
  const IRECT whole = CoverWithWindowPixels(GetBounds());
  if (std::any_of(areas.begin(), areas.end(), [&](const IRECT& area) { return area.Contains(whole); }))
  {
    Draw();
    return {whole};
  }
  DrawAreas(areas);
  return areas;
}

double IGraphics::GetTime() const
{
  if (mClock)
    return mClock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void IGraphics::OnScaleOrSizeChanged(int oldWindowWidth, int oldWindowHeight)
{
  UpdateBackendTarget();
  ForAllControls([](IControl& control) { control.OnRescale(); });
  SetAllControlsDirty();
  const int width = WindowWidth();
  const int height = WindowHeight();
  if (width == oldWindowWidth && height == oldWindowHeight)
    return;
  // An open window asks the host to make room first, once per new size; the window follows even
  // when the host refuses, as the host's frame may already have the room.
  if (GetWindow() && mDelegate)
    mDelegate->EditorResizeFromUI(width, height);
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
