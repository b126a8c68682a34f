#pragma once

#if defined(_WIN32)
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText

// A host's top-level Win32 window, into which a plug-in embeds its editor window (the first
// child). The host can resize it (granting the editor's size request), show a small window of its
// own over it (a tooltip), destroy it while the editor is still in it, and read the editor
// window's size and pixels. UI thread only.
class Win32HostWindow
{
public:
  Win32HostWindow() = default;
  ~Win32HostWindow();
  Win32HostWindow(const Win32HostWindow&) = delete;
  Win32HostWindow& operator=(const Win32HostWindow&) = delete;

  // A shown window whose client area is width x height, at the screen's top left. False, with a
  // reason in error, when no window can be made.
  bool Open(int width, int height, std::string& error);
  void Close();
  bool IsOpen() const { return mWindow != nullptr; }
  HWND Handle() const { return mWindow; }

  // The embedded editor's window: the first child (null when there is none).
  HWND Editor() const;
  // The editor window's client size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const;

  // The window's client area becomes width x height pixels.
  void Resize(int width, int height);
  // Shows a window of the host's own over the editor at x, y of the window's client area, of width
  // x height pixels (a tooltip: topmost, never activated, not in the task bar), or takes it away.
  void ShowPopup(int x, int y, int width, int height);
  void HidePopup();
  // Destroys the window (and so every window in it, the editor's too), as a host does that goes
  // without closing the editor first. The host has no window afterwards (Handle() is null) until it
  // opens one again.
  void Destroy();

  // Dispatches the thread's queued messages (the editor's as well) until the queue is empty or end
  // has passed. Returns false once the user asked to close the window.
  bool HandleMessages(std::chrono::steady_clock::time_point end);
  bool ClosedByUser() const { return mClosedByUser; }
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> CaptureEditor(int& width, int& height) const;

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND mWindow = nullptr;
  HWND mPopup = nullptr;
  bool mClosedByUser = false;
};
#endif
