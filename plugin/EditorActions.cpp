/*
 * Connects the editor's about, load and save buttons to the plug-in: BuildLayout gives
 * LayoutEditor one record of three callbacks, and loading and saving share mLastPresetPath with
 * the preset-file helpers.
 */
#include "plugin/VardelQ5870.h"

#include "editor/EditorActions.h"
#include "editor/EditorLayout.h"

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
  // The menu's choice comes back later through this callback, which carries pCaller so the
  // completion can act for the LOAD button that opened it.
  ShowPresetMenu(pCaller, *this, [this, pCaller](IPopupMenu* pMenu) { PresetMenuCompletion(pMenu, pCaller); });
}

void VardelQ5870::PresetMenuCompletion(IPopupMenu* pMenu, IControl* pCaller)
{
  CompletePresetMenu(pMenu, pCaller, NPresets(), mLastPresetPath);
}

void VardelQ5870::SaveButtonAction(IControl* pCaller)
{
  SavePresetFile(pCaller, mLastPresetPath);
}

void VardelQ5870::AboutButtonAction(IControl* pCaller)
{
  ShowAboutBox(GetUI(), *this);
}
