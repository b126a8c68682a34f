/*
 * Stands in for the platform's dialogs and menus with queued answers. Each Show call first records
 * its request, so every call can be inspected even when no answer was queued. It then takes the
 * oldest queued answer of its kind. With the queue empty, a popup returns -1, a file dialog or
 * text entry returns no string, and a message box returns the dismissing button for its type.
 */
#include "framework/graphics/ScriptedPlatform.h"

namespace
{
template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue)
{
  // An empty queue yields nullopt instead of touching front(), which would be undefined.
  if (queue.empty())
    return std::nullopt;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}
} // namespace

EMsgBoxResult ScriptedPlatform::DismissResult(EMsgBoxType type)
{
  // The result a user would get by declining: OK for an OK-only box, NO for yes/no, ABORT for
  // abort/retry/ignore, and CANCEL for every box that has a cancel button.
  switch (type)
  {
    case kMB_OK: return kOK;
    case kMB_YESNO: return kNO;
    case kMB_ABORTRETRYIGNORE: return kABORT;
    case kMB_OKCANCEL:
    case kMB_YESNOCANCEL:
    case kMB_RETRYCANCEL: return kCANCEL;
  }
  return kCANCEL;
}

int ScriptedPlatform::ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds)
{
  mPopupRequests.push_back({menu, bounds});
  return TakeFront(mPopupAnswers).value_or(-1);
}

std::optional<std::string> ScriptedPlatform::ShowFileDialog(const std::string& fileName, const std::string& folder,
                                                            EFileAction action, const std::string& extension)
{
  mFileRequests.push_back({fileName, folder, action, extension});
  // The queue holds optional answers, so a queued nullopt and an empty queue both read as a
  // cancelled dialog.
  return TakeFront(mFileAnswers).value_or(std::nullopt);
}

EMsgBoxResult ScriptedPlatform::ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type)
{
  mMessageBoxRequests.push_back({text, caption, type});
  return TakeFront(mMessageBoxAnswers).value_or(DismissResult(type));
}

std::optional<std::string> ScriptedPlatform::ShowTextEntry(const IText& text, const IRECT& bounds,
                                                           const std::string& initial)
{
  mTextEntryRequests.push_back({text, bounds, initial});
  return TakeFront(mTextAnswers).value_or(std::nullopt);
}
