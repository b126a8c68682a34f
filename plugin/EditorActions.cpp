#include "plugin/VardelQ5870.h"

#include <cstdint>
#include <string>

#include "editor/EditorLayout.h"
#include "editor/PresetMenu.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPopupMenu.h"

namespace
{
// A path as editor messages carry it: its bytes and the terminating NUL.
void SendPathMessage(IControl* pCaller, int msgTag, const WDL_String& path)
{
  if (IEditorDelegate* delegate = pCaller->GetDelegate())
    delegate->SendArbitraryMsgFromUI(msgTag, 0, path.GetLength() + 1, path.Get());
}
} // namespace

void VardelQ5870::BuildLayout(IGraphics* pGraphics)
{
  EditorButtonActions actions;
  actions.about = [this](IControl* pCaller) { AboutButtonAction(pCaller); };
  actions.load = [this](IControl* pCaller) { LoadButtonAction(pCaller); };
  actions.save = [this](IControl* pCaller) { SaveButtonAction(pCaller); };
  LayoutEditor(*pGraphics, actions);
}

void VardelQ5870::LoadButtonAction(IControl* pCaller)
{
  SplashClickActionFunc(pCaller);
  IPopupMenu menu("", IPopupMenu::kNoPrefix, false);
  FillPresetMenu(menu, NPresets(), [this](int slot) { return std::string(GetPresetName(slot)); });
  menu.SetFunction([this, pCaller](IPopupMenu* pMenu) { PresetMenuCompletion(pMenu, pCaller); });
  pCaller->GetUI()->CreatePopupMenu(*pCaller, menu, pCaller->GetRECT(), -1);
}

void VardelQ5870::PresetMenuCompletion(IPopupMenu* pMenu, IControl* pCaller)
{
  if (!pMenu || !pCaller)
    return;
  const int item = pMenu->GetChosenItemIdx();
  if (item == kLoadCustomPresetItem)
  {
    // The dialog starts at the last preset file and writes the chosen one straight back.
    WDL_String folder("");
    pCaller->GetUI()->PromptForFile(mLastPresetPath, folder, EFileAction::Open, kPresetFileExtension);
    if (mLastPresetPath.GetLength() > 0)
      SendPathMessage(pCaller, kMsgTagLoadPresetFile, mLastPresetPath);
    return;
  }
  const int slot = PresetSlotOfMenuItem(item, NPresets());
  if (slot < 0)
    return;
  const std::int32_t presetIdx = slot;
  if (IEditorDelegate* delegate = pCaller->GetDelegate())
    delegate->SendArbitraryMsgFromUI(kMsgTagRestorePreset, 0, static_cast<int>(sizeof(presetIdx)), &presetIdx);
}

void VardelQ5870::SaveButtonAction(IControl* pCaller)
{
  SplashClickActionFunc(pCaller);
  WDL_String name(FileNamePart(mLastPresetPath.Get()).c_str());
  // Confirmed, name holds the chosen full path (and mLastPresetPath, as the folder, its folder).
  pCaller->GetUI()->PromptForFile(name, mLastPresetPath, EFileAction::Save, kPresetFileExtension);
  if (name.GetLength() == 0)
    return;
  mLastPresetPath.Set(name.Get());
  SendPathMessage(pCaller, kMsgTagSavePresetFile, mLastPresetPath);
}

void VardelQ5870::AboutButtonAction(IControl* pCaller)
{
  IGraphics* pGraphics = GetUI();
  if (!pGraphics)
    return;
  WDL_String version;
  GetPluginVersionStr(version);
  const std::string text = std::string(GetProductName()) + " " + version.Get();
  const std::string caption = std::string("Built on ") + __DATE__;
  pGraphics->ShowMessageBox(text.c_str(), caption.c_str(), kMB_OK, nullptr);
}
