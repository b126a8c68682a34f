#pragma once

#include <optional>
#include <string>

#include "framework/graphics/IGraphicsConstants.h"
#include "framework/graphics/IPopupMenu.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IText.h"

// The operating system's side of the editor: modal popup menus, file dialogs, message boxes,
// text entry fields and the mouse cursor. Each call is modal: it returns once the user has
// answered. Rectangles are in editor coordinates. All calls come from the UI thread.
class IGraphicsPlatform
{
public:
  virtual ~IGraphicsPlatform() = default;

  // The index of the item the user chose, or -1 when the menu was dismissed.
  virtual int ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds) = 0;
  // The full path of the file the user chose, or nothing when the dialog was cancelled. fileName and
  // folder are where the dialog starts; extension filters the files shown (empty: all files).
  virtual std::optional<std::string> ShowFileDialog(const std::string& fileName, const std::string& folder,
                                                    EFileAction action, const std::string& extension) = 0;
  // The button that closed the box.
  virtual EMsgBoxResult ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type) = 0;
  // The text the user confirmed in an editable field over bounds, or nothing when cancelled.
  virtual std::optional<std::string> ShowTextEntry(const IText& text, const IRECT& bounds, const std::string& initial) = 0;
  virtual void SetMouseCursor(ECursor cursor) = 0;
  virtual void HideMouseCursor(bool hide, bool lock) = 0;
};
