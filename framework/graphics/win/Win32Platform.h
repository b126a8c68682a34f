#pragma once

#include <functional>

#include "framework/graphics/IGraphicsPlatform.h"
#include "framework/graphics/win/GdiPlus.h"

// The editor's dialogs as Windows shows them, owned by the editor's window: TrackPopupMenu for
// menus, the common open and save dialogs, MessageBoxW, and an edit control over the text for
// typed values. Text crosses as UTF-8 and reaches Windows as UTF-16. Every call is modal and
// returns with the user's answer. UI thread only.
class Win32Platform : public IGraphicsPlatform
{
public:
  // window: the editor's window (null while closed: dialogs then have no owner, and a text entry
  // is cancelled). scale: window pixels per editor pixel.
  Win32Platform(std::function<HWND()> window, std::function<float()> scale);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  int ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds) override;
  std::optional<std::string> ShowFileDialog(const std::string& fileName, const std::string& folder,
                                            EFileAction action, const std::string& extension) override;
  EMsgBoxResult ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type) override;
  std::optional<std::string> ShowTextEntry(const IText& text, const IRECT& bounds, const std::string& initial) override;
  void SetMouseCursor(ECursor cursor) override;
  void HideMouseCursor(bool hide, bool lock) override;

  // The cursor the window shows while the mouse is over it (for WM_SETCURSOR).
  HCURSOR CurrentCursor() const;

private:
  std::function<HWND()> mWindow;
  std::function<float()> mScale;
  ECursor mCursor = ECursor::Arrow;
  bool mCursorHidden = false;
};
