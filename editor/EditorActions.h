#pragma once

#include "framework/graphics/IPopupMenu.h"

class IControl;
class IGraphics;
class IPluginBase;
class WDL_String;

// The editor's button actions. They act on the plug-in only through its preset slots, the path of
// the last preset file (which lives in the plug-in and outlasts the editor) and editor messages.
// All on the UI thread.

// LOAD: the click animation, then the preset menu ("Load custom preset", a separator, the preset
// slots) as a popup over pCaller; the choice goes to completion.
void ShowPresetMenu(IControl* pCaller, const IPluginBase& plugin, const IPopupFunction& completion);

// The LOAD menu's choice. The custom item asks for an existing file, starting at and written
// straight back into lastPresetPath, and sends it to be loaded (a cancelled dialog empties the
// path and sends nothing); a slot item sends the slot to be recalled.
void CompletePresetMenu(IPopupMenu* pMenu, IControl* pCaller, int nPresets, WDL_String& lastPresetPath);

// SAVE: the click animation, then a save dialog proposing the last preset file's name in its
// folder; a confirmed name becomes lastPresetPath and is sent to be saved.
void SavePresetFile(IControl* pCaller, WDL_String& lastPresetPath);

// The about box: the product name and version, with the build date as its title.
void ShowAboutBox(IGraphics* pGraphics, const IPluginBase& plugin);
