#pragma once

#include "tests/modules/EditorSession.h"
#include "tools/vst3host/PluginInstance.h"

#if defined(_WIN32)
#include "tools/vst3host/Vst3EditorFrame.h"
#else
#include "tools/vst3host/Vst3X11EditorFrame.h"
#endif

#include <memory>
#include <vector>

// A VST3 plug-in instance whose "editor" view the host attaches to its frame window (a Win32
// window on Windows, an X11 window on Linux), hearing its edits through the component handler and
// granting its size requests (IPlugFrame::resizeView) by resizing the frame (or refusing them all).
// The view is removed on close and a new one attached on open. The host can end the plug-in
// (terminate) with the view attached, and replace its handler with one of the session's; it
// can also show a tooltip over the editor and destroy its frame before it removes the view. UI
// thread only; the instance must outlive the session.
class Vst3EditorSession : public EditorSession
{
public:
#if defined(_WIN32)
  using Frame = Vst3EditorFrame;
#else
  using Frame = Vst3X11EditorFrame;
#endif

  explicit Vst3EditorSession(PluginInstance& plugin) : mPlugin(plugin), mFrame(plugin.Controller()) {}
  ~Vst3EditorSession() override;
  Vst3EditorSession(const Vst3EditorSession&) = delete;
  Vst3EditorSession& operator=(const Vst3EditorSession&) = delete;

  bool OpenEditor(std::string& error) override { return mFrame.Open(error); }
  void CloseEditor() override;
  void Idle() override;
  std::uintptr_t FrameWindow() const override { return WindowNumber(mFrame.Frame()); }
  std::uintptr_t EditorWindow() const override { return WindowNumber(mFrame.Editor()); }
  void SetFrameVisible(bool visible) override;
  WindowSize EditorWindowSize() const override;
  WindowSize ReportedEditorSize() override;
  double ParameterValue(int index) override;
  void SetParameterValue(int index, double normalized) override;
  std::vector<HostEdit> HostEdits() const override;
  std::vector<WindowSize> SizeRequests() const override;
  void ForgetHostRecords() override;
  bool EndPlugin() override;
  bool ReplaceHandler() override;
  bool RefuseSizeRequests() override;
  bool ShowTooltip(int x, int y, int width, int height) override;
  bool HideTooltip() override;
  bool DestroyFrame() override;

private:
  PluginInstance& mPlugin;
  // The handler ReplaceHandler gives the plug-in; it outlives the frame, whose view may still tell
  // it of a drag's end as it goes.
  HostComponentHandler mReplacementHandler;
  bool mHandlerReplaced = false;
  Frame mFrame;
  // How many of the frame's requests came before the last ForgetHostRecords.
  std::size_t mForgottenRequests = 0;
};
