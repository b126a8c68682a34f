#pragma once

#include "tests/modules/EditorSession.h"
#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/VstHost.h"

#if defined(_WIN32)
#include "tools/vst2host/EditorFrame.h"
#else
#include "tools/vst2host/X11EditorFrame.h"
#endif

#include <memory>
#include <string>
#include <vector>

// A VST2 effect from a module's entry, with a host that records its edits (audioMasterBeginEdit,
// audioMasterAutomate, audioMasterEndEdit) and grants its size requests (audioMasterSizeWindow) by
// resizing its frame (or refuses them all): a Win32 window on Windows, an X11 window on Linux.
// The host can also show a tooltip over the editor and destroy its frame before it closes the
// editor. The host can close the effect (effClose) with its editor open; its frame stays. UI thread
// only.
class Vst2EditorSession : public EditorSession
{
public:
#if defined(_WIN32)
  using Frame = EditorFrame;
#else
  using Frame = X11EditorFrame;
#endif

  // Null, with a reason in error, when the entry gives no effect.
  static std::unique_ptr<Vst2EditorSession> Create(VstEntryProc entry, std::string& error);
  ~Vst2EditorSession() override;

  bool OpenEditor(std::string& error) override;
  void CloseEditor() override { mFrame->Close(); }
  void Idle() override;
  std::uintptr_t FrameWindow() const override;
  std::uintptr_t EditorWindow() const override;
  void SetFrameVisible(bool visible) override;
  WindowSize EditorWindowSize() const override;
  WindowSize ReportedEditorSize() override;
  double ParameterValue(int index) override { return mEffect ? mEffect->GetParameter(index) : 0.0; }
  void SetParameterValue(int index, double normalized) override
  {
    if (mEffect)
      mEffect->SetParameter(index, static_cast<float>(normalized));
  }
  std::vector<HostEdit> HostEdits() const override { return mHost.edits; }
  std::vector<WindowSize> SizeRequests() const override { return mHost.sizeRequests; }
  void ForgetHostRecords() override;
  bool EndPlugin() override;
  bool RefuseSizeRequests() override;
  bool ShowTooltip(int x, int y, int width, int height) override;
  bool HideTooltip() override;
  bool DestroyFrame() override;

private:
  class RecordingHost : public VstHost
  {
  public:
    std::vector<HostEdit> edits;
    std::vector<WindowSize> sizeRequests;

  protected:
    VstIntPtr HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;
  };

  Vst2EditorSession() = default;

  RecordingHost mHost;
  // Null once the host closed the effect.
  std::unique_ptr<EffectInstance> mEffect;
  std::unique_ptr<Frame> mFrame;
};
