/*
 * Builds the LOAD button's menu items and maps a chosen item back to a preset slot.
 */
#include "editor/PresetMenu.h"

#include "framework/graphics/IPopupMenu.h"

void FillPresetMenu(IPopupMenu& menu, int nPresets, const std::function<std::string(int)>& presetName)
{
  menu.AddItem(kLoadCustomPresetText);
  menu.AddSeparator();
  for (int slot = 0; slot < nPresets; ++slot)
    menu.AddItem(presetName ? presetName(slot) : std::string());
}

int PresetSlotOfMenuItem(int itemIdx, int nPresets)
{
  const int slot = itemIdx - kFirstPresetSlotItem;
  // With nPresets 3, items 2 to 4 give slots 0 to 2, while item 0, the separator at 1 and item 5
  // give -1.
  return slot >= 0 && slot < nPresets ? slot : -1;
}

std::string FileNamePart(const std::string& path)
{
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
