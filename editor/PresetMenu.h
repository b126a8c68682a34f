#pragma once

#include <functional>
#include <string>

class IPopupMenu;

// The LOAD button's menu: "Load custom preset", a separator, then one item per preset slot.
inline constexpr const char* kLoadCustomPresetText = "Load custom preset";
inline constexpr int kLoadCustomPresetItem = 0;
inline constexpr int kFirstPresetSlotItem = 2;
inline constexpr const char* kPresetFileExtension = "fxp";

// Appends the menu's items: the custom-preset item, the separator and presetName(i) for the
// slots 0 to nPresets - 1, all with tag -1.
void FillPresetMenu(IPopupMenu& menu, int nPresets, const std::function<std::string(int)>& presetName);

// The preset slot a chosen menu item recalls, or -1 for an item that recalls none.
int PresetSlotOfMenuItem(int itemIdx, int nPresets);

// The file part of a path: the text after its last slash or backslash (the whole text without
// either; empty for an empty path).
std::string FileNamePart(const std::string& path);
