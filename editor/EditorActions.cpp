/*
 * Carries out the editor's preset and about buttons: a popup of the plug-in's preset slots, file
 * dialogs for loading and saving a preset file, and a message box. Loads, saves and recalls never
 * touch the plug-in directly; each goes out as an editor message through the caller's delegate, a
 * path as its bytes plus NUL and a slot as a 32-bit integer. ShowPresetMenu only opens the menu;
 * the choice arrives later through the completion it is given.
 */
#include "editor/EditorActions.h"

#include <cstdint>
#include <string>

#include "editor/PresetMenu.h"
#include "framework/core/IPluginBase.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/IActionFunction.h"
#include "framework/graphics/IGraphics.h"
#include "model/PluginTags.h"

namespace
{
// A path as editor messages carry it: its bytes and the terminating NUL.
void SendPathMessage(IControl* pCaller, int msgTag, const WDL_String& path)
{
  // Without a delegate the message is dropped; the length counts the NUL so the receiver gets a
  // terminated string.
  if (IEditorDelegate* delegate = pCaller->GetDelegate())
    delegate->SendArbitraryMsgFromUI(msgTag, 0, path.GetLength() + 1, path.Get());
}
} // namespace

void ShowPresetMenu(IControl* pCaller, const IPluginBase& plugin, const IPopupFunction& completion)
{
  SplashClickActionFunc(pCaller);
  IPopupMenu menu("", IPopupMenu::kNoPrefix, false);
  FillPresetMenu(menu, plugin.NPresets(), [&plugin](int slot) { return std::string(plugin.GetPresetName(slot)); });
  menu.SetFunction(completion);
  pCaller->GetUI()->CreatePopupMenu(*pCaller, menu, pCaller->GetRECT(), -1);
}

void CompletePresetMenu(IPopupMenu* pMenu, IControl* pCaller, int nPresets, WDL_String& lastPresetPath)
{
  if (!pMenu || !pCaller)
    return;
  const int item = pMenu->GetChosenItemIdx();
  if (item == kLoadCustomPresetItem)
  {
    WDL_String folder("");
    pCaller->GetUI()->PromptForFile(lastPresetPath, folder, EFileAction::Open, kPresetFileExtension);
    // An empty path, as after a cancelled dialog, sends nothing.
    if (lastPresetPath.GetLength() > 0)
      SendPathMessage(pCaller, kMsgTagLoadPresetFile, lastPresetPath);
    return;
  }
  const int slot = PresetSlotOfMenuItem(item, nPresets);
  // A negative slot means the chosen item names no preset, so nothing is sent.
  if (slot < 0)
    return;
  // Fixed at 32 bits so the message's size does not depend on the width of int.
  const std::int32_t presetIdx = slot;
  if (IEditorDelegate* delegate = pCaller->GetDelegate())
    delegate->SendArbitraryMsgFromUI(kMsgTagRestorePreset, 0, static_cast<int>(sizeof(presetIdx)), &presetIdx);
}

void SavePresetFile(IControl* pCaller, WDL_String& lastPresetPath)
{
  SplashClickActionFunc(pCaller);
  WDL_String name(FileNamePart(lastPresetPath.Get()).c_str());
  // Confirmed, name holds the chosen full path (and lastPresetPath, as the folder, its folder).
  pCaller->GetUI()->PromptForFile(name, lastPresetPath, EFileAction::Save, kPresetFileExtension);
  // An empty name means no file was chosen; nothing is sent.
  if (name.GetLength() == 0)
    return;
  lastPresetPath.Set(name.Get());
  SendPathMessage(pCaller, kMsgTagSavePresetFile, lastPresetPath);
}

void ShowAboutBox(IGraphics* pGraphics, const IPluginBase& plugin)
{
  if (!pGraphics)
    return;
  WDL_String version;
  plugin.GetPluginVersionStr(version);
  const std::string text = std::string(plugin.GetProductName()) + " " + version.Get();
  // __DATE__ is when the compiler built this file, not when the box is shown.
  const std::string caption = std::string("Built on ") + __DATE__;
  pGraphics->ShowMessageBox(text.c_str(), caption.c_str(), kMB_OK, nullptr);
}
