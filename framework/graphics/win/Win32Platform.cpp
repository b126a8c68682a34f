/*
 * Supplies the Windows editor's popup menus, file dialogs, message boxes, in-place text entry and
 * mouse cursor. The window and the draw scale come from the two callbacks on each call, so a call
 * made without a window gets no owner and the menu and text entry give no answer. Editor
 * coordinates are multiplied by the scale to reach window pixels. The cursor kind and whether it
 * is hidden are kept here, and a hidden cursor is shown again on destruction.
 */
#include "framework/graphics/win/Win32Platform.h"

#include <commdlg.h>

#include <cmath>
#include <vector>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/win/WideText.h"

namespace
{
// Menu command IDs are item indices plus one: TrackPopupMenu answers 0 when dismissed.
constexpr UINT kFirstMenuCommand = 1;

// Every ECursor value names a system cursor; a value outside the enumeration falls back to the
// arrow.
LPCWSTR CursorResource(ECursor cursor)
{
  switch (cursor)
  {
    case ECursor::Arrow: return reinterpret_cast<LPCWSTR>(IDC_ARROW);
    case ECursor::IBeam: return reinterpret_cast<LPCWSTR>(IDC_IBEAM);
    case ECursor::Wait: return reinterpret_cast<LPCWSTR>(IDC_WAIT);
    case ECursor::Cross: return reinterpret_cast<LPCWSTR>(IDC_CROSS);
    case ECursor::UpArrow: return reinterpret_cast<LPCWSTR>(IDC_UPARROW);
    case ECursor::SizeNWSE: return reinterpret_cast<LPCWSTR>(IDC_SIZENWSE);
    case ECursor::SizeNESW: return reinterpret_cast<LPCWSTR>(IDC_SIZENESW);
    case ECursor::SizeWE: return reinterpret_cast<LPCWSTR>(IDC_SIZEWE);
    case ECursor::SizeNS: return reinterpret_cast<LPCWSTR>(IDC_SIZENS);
    case ECursor::SizeAll: return reinterpret_cast<LPCWSTR>(IDC_SIZEALL);
    case ECursor::No: return reinterpret_cast<LPCWSTR>(IDC_NO);
    case ECursor::Hand: return reinterpret_cast<LPCWSTR>(IDC_HAND);
    case ECursor::AppStarting: return reinterpret_cast<LPCWSTR>(IDC_APPSTARTING);
    case ECursor::Help: return reinterpret_cast<LPCWSTR>(IDC_HELP);
  }
  return reinterpret_cast<LPCWSTR>(IDC_ARROW);
}

// The file dialog's filter: only files with the extension (all files when it is empty), as pairs of
// NUL-terminated texts ending in an empty one.
std::wstring FileFilter(const std::string& extension)
{
  // Appending L'\0' as a character keeps the embedded NULs that a literal would end at; "wav"
  // gives ".wav files", NUL, "*.wav", NUL, NUL.
  std::wstring filter;
  if (extension.empty())
    filter = std::wstring(L"All files") + L'\0' + L"*.*" + L'\0';
  else
  {
    const std::wstring ext = ToWide(extension);
    filter = L"." + ext + L" files" + L'\0' + L"*." + ext + L'\0';
  }
  filter += L'\0';
  return filter;
}

// The state of one open text entry, reached from the edit control's window procedure.
struct TextEntryState
{
  // The edit control's own procedure, to which every message not handled here goes on; done ends
  // the entry loop and confirmed decides whether the text is returned.
  WNDPROC originalProc = nullptr;
  bool done = false;
  bool confirmed = false;
};

LRESULT CALLBACK TextEntryProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Without state (before the entry is set up or after it is taken apart) messages go to the
  // default procedure.
  auto* state = reinterpret_cast<TextEntryState*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  if (!state)
    return DefWindowProcW(edit, message, wParam, lParam);
  switch (message)
  {
    // Adds all keys to the control's own answer, so Enter and Escape arrive as WM_KEYDOWN here.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CallWindowProcW(state->originalProc, edit, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN)
      {
        // Enter ends the entry and keeps the text.
        state->done = state->confirmed = true;
        return 0;
      }
      if (wParam == VK_ESCAPE)
      {
        // Escape ends the entry without keeping it, so the caller gets no text.
        state->done = true;
        return 0;
      }
      break;
    case WM_CHAR:
      // Enter and Escape end the entry; they must not beep or reach the text.
      if (wParam == '\r' || wParam == 27)
        return 0;
      break;
    case WM_KILLFOCUS:
      // Clicking elsewhere keeps what was typed, as leaving a field does.
      if (!state->done)
        state->done = state->confirmed = true;
      break;
    default: break;
  }
  return CallWindowProcW(state->originalProc, edit, message, wParam, lParam);
}
} // namespace

Win32Platform::Win32Platform(std::function<HWND()> window, std::function<float()> scale)
  : mWindow(std::move(window)), mScale(std::move(scale))
{
}

Win32Platform::~Win32Platform()
{
  if (mCursorHidden)
    ShowCursor(TRUE);
}

int Win32Platform::ShowPopupMenu(const IPopupMenu& menu, const IRECT& bounds)
{
  // Without an owner window no menu is shown and the answer is -1; a created menu is destroyed on
  // that path too.
  HWND owner = mWindow();
  HMENU popup = CreatePopupMenu();
  if (!owner || !popup)
  {
    if (popup)
      DestroyMenu(popup);
    return -1;
  }
  if (!menu.GetRootTitle().empty())
    AppendMenuW(popup, MF_STRING | MF_GRAYED, 0, ToWide(menu.GetRootTitle()).c_str());
  for (int i = 0; i < menu.NItems(); ++i)
  {
    const IPopupMenu::Item* item = menu.GetItem(i);
    if (item->IsSeparator())
    {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    if (!item->IsChoosable())
      flags |= MF_GRAYED;
    if (item->IsChecked())
      flags |= MF_CHECKED;
    // Item i gets command ID i + 1; choosing item 2 returns 3, turned back into 2 below.
    AppendMenuW(popup, flags, kFirstMenuCommand + static_cast<UINT>(i), ToWide(menu.GetItemDisplayText(i)).c_str());
  }
  const float scale = mScale();
  // The menu opens at the bottom-left corner of bounds, just under the control.
  POINT at{static_cast<LONG>(std::lround(bounds.L * scale)), static_cast<LONG>(std::lround(bounds.B * scale))};
  ClientToScreen(owner, &at);
  const UINT chosen = static_cast<UINT>(
    TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr));
  DestroyMenu(popup);
  // Zero (dismissed, or the title) and any ID past the last item give -1.
  if (chosen < kFirstMenuCommand || chosen >= kFirstMenuCommand + static_cast<UINT>(menu.NItems()))
    return -1;
  return static_cast<int>(chosen - kFirstMenuCommand);
}

std::optional<std::string> Win32Platform::ShowFileDialog(const std::string& fileName, const std::string& folder,
                                                         EFileAction action, const std::string& extension)
{
  // Long paths: the dialog writes the chosen one into this buffer.
  std::vector<wchar_t> path(32768, L'\0');
  const std::wstring initial = ToWide(fileName);
  // At most 32767 characters are copied, so the buffer always keeps a terminating NUL.
  std::copy_n(initial.begin(), std::min(initial.size(), path.size() - 1), path.begin());
  const std::wstring filter = FileFilter(extension);
  const std::wstring initialFolder = ToWide(folder);
  const std::wstring defaultExtension = ToWide(extension);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = mWindow();
  dialog.lpstrFilter = filter.c_str();
  // Index 1 selects the first, and only, filter pair.
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  // An empty extension leaves no default, so a typed name is used as typed.
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  // The host's working folder stays where it was.
  dialog.Flags = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  BOOL confirmed = FALSE;
  if (action == EFileAction::Open)
  {
    dialog.Flags |= OFN_FILEMUSTEXIST;
    confirmed = GetOpenFileNameW(&dialog);
  }
  else
  {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    confirmed = GetSaveFileNameW(&dialog);
  }
  if (!confirmed)
    return std::nullopt;
  // Forces termination before the buffer is read as a string.
  path.back() = L'\0';
  return ToUtf8(std::wstring(path.data()));
}

EMsgBoxResult Win32Platform::ShowMessageBox(const std::string& text, const std::string& caption, EMsgBoxType type)
{
  // The box types and answers have Windows' own numbers.
  const UINT style = static_cast<UINT>(std::clamp(static_cast<int>(type), 0, 5));
  const int answer = MessageBoxW(mWindow(), ToWide(text).c_str(), ToWide(caption).c_str(), style);
  // Any answer outside kOK through kNO, including 0 when the box fails, is reported as kCANCEL.
  return answer >= kOK && answer <= kNO ? static_cast<EMsgBoxResult>(answer) : kCANCEL;
}

std::optional<std::string> Win32Platform::ShowTextEntry(const IText& text, const IRECT& bounds, const std::string& initial)
{
  HWND owner = mWindow();
  // Non-finite bounds are refused before they are scaled into window pixels.
  if (!owner || !AllFinite(bounds.L, bounds.T, bounds.R, bounds.B))
    return std::nullopt;
  const float scale = mScale();
  const int left = static_cast<int>(std::lround(bounds.L * scale));
  const int top = static_cast<int>(std::lround(bounds.T * scale));
  // Each side is at least one pixel, so an empty rectangle still makes a window.
  const int width = std::max(1, static_cast<int>(std::lround(bounds.W() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bounds.H() * scale)));
  DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  // Center and Far map to centred and right-aligned text; any other alignment is left-aligned.
  style |= text.mAlign == EAlign::Center ? ES_CENTER : text.mAlign == EAlign::Far ? ES_RIGHT : ES_LEFT;
  HWND edit = CreateWindowExW(0, L"EDIT", ToWide(initial).c_str(), style, left, top, width, height, owner, nullptr,
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)), nullptr);
  if (!edit)
    return std::nullopt;
  // A negative height asks for the character height rather than the cell height; it is at least
  // one pixel.
  HFONT font = CreateFontW(-std::max(1, static_cast<int>(std::lround(text.mSize * scale * 0.8f))), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH, L"Segoe UI");
  if (font)
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  TextEntryState state;
  // The state is attached before the procedure is swapped, so TextEntryProc finds it from the
  // first message.
  SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  // SetWindowLongPtrW answers the previous procedure, which TextEntryProc forwards to.
  state.originalProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextEntryProc)));
  // All initial text is selected, so typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);

  // A loop of its own until the entry ends, as a modal dialog runs one; a quit request ends it and
  // goes on to the loop outside.
  MSG message;
  // The edit control may be destroyed under the loop, for instance with its parent, which also
  // ends it.
  while (!state.done && IsWindow(edit))
  {
    // GetMessageW answers -1 on error and 0 on WM_QUIT; the quit is posted again so the outer loop
    // ends too.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0)
    {
      if (got == 0)
        PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  std::optional<std::string> result;
  // Text is read only when confirmed and the control still exists.
  if (state.confirmed && IsWindow(edit))
  {
    const int length = GetWindowTextLengthW(edit);
    // One extra character for the terminator GetWindowTextW writes, trimmed off afterwards.
    std::wstring typed(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    GetWindowTextW(edit, typed.data(), length + 1);
    typed.resize(static_cast<std::size_t>(std::max(0, length)));
    result = ToUtf8(typed);
  }
  if (IsWindow(edit))
  {
    // The original procedure and empty user data go back before the window is destroyed, since
    // state is a local that is gone once this returns.
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.originalProc));
    SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
    DestroyWindow(edit);
  }
  // Deleted only after the control that used it is destroyed; WM_SETFONT does not hand it over.
  if (font)
    DeleteObject(font);
  return result;
}

void Win32Platform::SetMouseCursor(ECursor cursor)
{
  // Kept while hidden and applied through CurrentCursor once the cursor shows again.
  mCursor = cursor;
  if (!mCursorHidden)
    SetCursor(CurrentCursor());
}

void Win32Platform::HideMouseCursor(bool hide, bool lock)
{
  // ShowCursor keeps a count, so it is called only on a change; one hide is matched by one show or
  // by the destructor.
  if (hide == mCursorHidden)
    return;
  mCursorHidden = hide;
  ShowCursor(hide ? FALSE : TRUE);
}

HCURSOR Win32Platform::CurrentCursor() const
{
  // No cursor while hidden; a null module makes LoadCursorW load the shared system cursor.
  return mCursorHidden ? nullptr : LoadCursorW(nullptr, CursorResource(mCursor));
}
