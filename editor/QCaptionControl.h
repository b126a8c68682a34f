#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/ICaptionControl.h"
#include "framework/graphics/IPopupMenu.h"
#include "framework/graphics/IVectorBase.h"

// A boxed caption of one parameter's value (display text, then the unit label when shown), or,
// without a parameter, a free text the user edits in place. Dragging vertically changes the
// value (a quarter of the range per control height, a tenth of that with Shift or Control), a left
// click opens a menu of a list parameter's named values, Alt and a left click resets the value,
// a double click prompts for a value (or edits the free text), and a right click opens the
// options menu "Send to group" / "Send to all", whose toggles go to the plug-in as messages.
//
// Drawn from its style: box in the background colour, frame, label above, caption text, all in a
// layer with a drop shadow when the style draws shadows. UI thread only.
class QCaptionControl : public ICaptionControl, public IVectorBase
{
public:
  QCaptionControl(const IRECT& bounds, int paramIdx, const IText& text, const IVStyle& style, bool showParamLabel,
                  const char* label);
  QCaptionControl(const IRECT& bounds, IActionFunction actionFunc, const IText& text, const IVStyle& style,
                  bool showParamLabel, const char* label);
  ~QCaptionControl() override;

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  void OnResize() override;
  void OnPopupMenuSelection(IPopupMenu* pSelectedMenu, int valIdx) override;
  void OnTextEntryCompletion(const char* str, int valIdx) override;
  void Draw(IGraphics& g) override;

  // Shows the named values of the parameter linked at valIdx as a menu, the current one checked;
  // the chosen position becomes the value. Nothing without a parameter there.
  virtual void CreateValueMenu(int valIdx);

  // Sets the caption text, also when unchanged, and redraws.
  void SetCaptionText(const char* text);
  void SetOptionFlag(bool value) { mOptionFlag = value; }
  // Control or Shift: dragging moves the value ten times more finely.
  bool IsFineAdjust(const IMouseMod& mod) const { return mod.C || mod.S; }
  // Appends the pair {item, value} to the value menu's order list.
  void AddMenuItemOrder(int item, int value) { mMenuOrder.emplace_back(item, value); }

  bool GetSendToGroup() const { return mSendToGroup; }
  bool GetSendToAll() const { return mSendToAll; }
  bool IsOptionsMenuOpen() const { return mOptionsMenuOpen; }
  bool GetOptionFlag() const { return mOptionFlag; }
  const IPopupMenu& GetMenu() const { return mMenu; }
  const std::vector<std::pair<int, int>>& GetMenuOrder() const { return mMenuOrder; }

private:
  void InitCaption(const IText& text, const char* label);
  bool LinkedToListParam() const;
  void SendOption(int msgTag, bool state);

  bool mSendToGroup = true;
  bool mSendToAll = false;
  bool mOptionsMenuOpen = false;
  bool mOptionFlag = true;
  IPopupMenu mMenu;
  // Pairs {menu item, value}, filled with {i, i} for every named value when a value menu is first
  // built; the menu itself lists the values in their own order.
  std::vector<std::pair<int, int>> mMenuOrder;
};
