#pragma once

#include "framework/graphics/IGraphicsPlatform.h"

// A platform that offers no dialogs: every one is declined as a user who closes it at once would
// decline it (the menu dismissed, the file dialog and the text entry cancelled, the message box
// closed with its cancelling answer). The cursor has nowhere to show.
class DecliningPlatform : public IGraphicsPlatform
{
public:
  // The answer a message box of this type gets when the user just closes it.
  static EMsgBoxResult DismissResult(EMsgBoxType type);

  int ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds) override;
  std::optional<std::string> ShowFileDialog(const std::string& fileName, const std::string& folder, EFileAction action,
                                            const std::string& extension) override;
  EMsgBoxResult ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type) override;
  std::optional<std::string> ShowTextEntry(const IText& text, const IRECT& bounds, const std::string& initial) override;
  void SetMouseCursor(ECursor cursor) override;
  void HideMouseCursor(bool hide, bool lock) override;
};
