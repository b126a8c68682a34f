#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/DecliningPlatform.h"

// A test's stand-in for the user at a platform without a screen: the user's answers are queued beforehand (ChoosePopupItem,
// ChooseFile, AnswerMessageBox, EnterText, ...) and handed out one per request in order; with
// nothing queued the user cancels (dismisses the menu, cancels the dialog or the text entry,
// closes the message box with its cancel button, or OK when it has only that). Every request is
// kept, with its arguments, for inspection.
class ScriptedPlatform : public IGraphicsPlatform
{
public:
  struct PopupRequest
  {
    IPopupMenu menu;
    IRECT bounds;
  };
  struct FileRequest
  {
    std::string fileName;
    std::string folder;
    EFileAction action = EFileAction::Open;
    std::string extension;
  };
  struct MessageBoxRequest
  {
    std::string text;
    std::string caption;
    EMsgBoxType type = kMB_OK;
  };
  struct TextEntryRequest
  {
    IText text;
    IRECT bounds;
    std::string initial;
  };

  // Queueing answers.
  void ChoosePopupItem(int index) { mPopupAnswers.push_back(index); }
  void DismissPopup() { mPopupAnswers.push_back(-1); }
  void ChooseFile(const std::string& fullPath) { mFileAnswers.emplace_back(fullPath); }
  void CancelFileDialog() { mFileAnswers.emplace_back(std::nullopt); }
  void AnswerMessageBox(EMsgBoxResult result) { mMessageBoxAnswers.push_back(result); }
  void EnterText(const std::string& text) { mTextAnswers.emplace_back(text); }
  void CancelTextEntry() { mTextAnswers.emplace_back(std::nullopt); }

  // What was asked, in order.
  const std::vector<PopupRequest>& PopupRequests() const { return mPopupRequests; }
  const std::vector<FileRequest>& FileRequests() const { return mFileRequests; }
  const std::vector<MessageBoxRequest>& MessageBoxRequests() const { return mMessageBoxRequests; }
  const std::vector<TextEntryRequest>& TextEntryRequests() const { return mTextEntryRequests; }
  ECursor Cursor() const { return mCursor; }
  bool CursorHidden() const { return mCursorHidden; }
  bool CursorLocked() const { return mCursorLocked; }

  int ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds) override
  {
    mPopupRequests.push_back({menu, bounds});
    return TakeFront(mPopupAnswers).value_or(-1);
  }
  std::optional<std::string> ShowFileDialog(const std::string& fileName, const std::string& folder, EFileAction action,
                                            const std::string& extension) override
  {
    mFileRequests.push_back({fileName, folder, action, extension});
    return TakeFront(mFileAnswers).value_or(std::nullopt);
  }
  EMsgBoxResult ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type) override
  {
    mMessageBoxRequests.push_back({text, caption, type});
    return TakeFront(mMessageBoxAnswers).value_or(DecliningPlatform::DismissResult(type));
  }
  std::optional<std::string> ShowTextEntry(const IText& text, const IRECT& bounds, const std::string& initial) override
  {
    mTextEntryRequests.push_back({text, bounds, initial});
    return TakeFront(mTextAnswers).value_or(std::nullopt);
  }
  void SetMouseCursor(ECursor cursor) override { mCursor = cursor; }
  void HideMouseCursor(bool hide, bool lock) override
  {
    mCursorHidden = hide;
    mCursorLocked = hide && lock;
  }

private:
  template <typename T>
  static std::optional<T> TakeFront(std::deque<T>& queue)
  {
    if (queue.empty())
      return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }

  std::deque<int> mPopupAnswers;
  std::deque<std::optional<std::string>> mFileAnswers;
  std::deque<EMsgBoxResult> mMessageBoxAnswers;
  std::deque<std::optional<std::string>> mTextAnswers;

  std::vector<PopupRequest> mPopupRequests;
  std::vector<FileRequest> mFileRequests;
  std::vector<MessageBoxRequest> mMessageBoxRequests;
  std::vector<TextEntryRequest> mTextEntryRequests;
  ECursor mCursor = ECursor::Arrow;
  bool mCursorHidden = false;
  bool mCursorLocked = false;
};
