/*
 * Implements a graphics platform without dialogs or cursor: each dialog method returns its
 * declined result at once, and a message box gets the answer DismissResult picks for its type.
 */
#include "framework/graphics/DecliningPlatform.h"

EMsgBoxResult DecliningPlatform::DismissResult(EMsgBoxType type)
{
  switch (type)
  {
    case kMB_OK: return kOK;
    // A yes/no box has no cancel, so closing it answers no.
    case kMB_YESNO: return kNO;
    case kMB_ABORTRETRYIGNORE: return kABORT;
    case kMB_OKCANCEL:
    case kMB_YESNOCANCEL:
    case kMB_RETRYCANCEL: return kCANCEL;
  }
  // A type value outside the cases above also gets kCANCEL.
  return kCANCEL;
}

// -1 reports the menu as dismissed.
int DecliningPlatform::ShowPopupMenu(const IPopupMenu&, const IRECT&) { return -1; }

std::optional<std::string> DecliningPlatform::ShowFileDialog(const std::string&, const std::string&, EFileAction,
                                                             const std::string&)
{
  return std::nullopt;
}

EMsgBoxResult DecliningPlatform::ShowMessageBox(const std::string&, const std::string&, EMsgBoxType type)
{
  return DismissResult(type);
}

std::optional<std::string> DecliningPlatform::ShowTextEntry(const IText&, const IRECT&, const std::string&)
{
  return std::nullopt;
}

void DecliningPlatform::SetMouseCursor(ECursor) {}
void DecliningPlatform::HideMouseCursor(bool, bool) {}
