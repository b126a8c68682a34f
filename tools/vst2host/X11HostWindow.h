#pragma once

#if !defined(_WIN32)
#include <cstdint>
#include <string>
#include <vector>

#include <X11/Xlib.h>

// A host's top-level X11 window on its own display connection, into which a plug-in embeds its
// editor window (the first child). The host can resize it (granting the editor's size request),
// hide and show it, show a small window of its own over it (a tooltip), destroy it while the editor
// is still in it, and read the editor window's size and pixels. Installs no X error handler: an X
// error on any connection of the program ends it, as in hosts that install none. Needs an X display
// (DISPLAY). UI thread only.
class X11HostWindow
{
public:
  X11HostWindow() = default;
  ~X11HostWindow();
  X11HostWindow(const X11HostWindow&) = delete;
  X11HostWindow& operator=(const X11HostWindow&) = delete;

  // A mapped window of width x height at the screen's top left. False, with a reason in error,
  // when no display can be opened.
  bool Open(int width, int height, const char* title, std::string& error);
  void Close();
  bool IsOpen() const { return mWindow != 0; }
  ::Window Id() const { return mWindow; }

  // The embedded editor's window: the first child (0 when there is none).
  ::Window Editor() const;
  // The editor window's size in pixels (0 x 0 when there is none).
  void EditorSize(int& width, int& height) const;
  // The window's own size in pixels.
  void Size(int& width, int& height) const;

  // Resizes the window to width x height pixels; the server has done it on return.
  void Resize(int width, int height);
  // Maps or unmaps the window (and so the editor inside it); the server has done it on return.
  void SetVisible(bool visible);
  // Maps an override-redirect window of width x height at x, y of the window (a tooltip), over
  // whatever is there, or takes it away; the server has done it on return.
  void ShowPopup(int x, int y, int width, int height);
  void HidePopup();
  // Destroys the window (and so every window in it) while the display stays open, as a host does
  // that goes without closing the editor first; the server has done it on return. The host has no
  // window afterwards (Id() is 0) until it opens one again.
  void Destroy();

  // Handles the window's pending events. Returns false once the user asked to close it.
  bool HandleEvents();
  // The editor window's pixels as 0xAARRGGBB, rows top first (empty when it cannot be read).
  std::vector<std::uint32_t> CaptureEditor(int& width, int& height) const;

private:
  Display* mDisplay = nullptr;
  ::Window mWindow = 0;
  ::Window mPopup = 0;
  Atom mDeleteWindow = 0;
  bool mClosedByUser = false;
};
#endif
