#include "tests/modules/Vst2EditorSession.h"

VstIntPtr Vst2EditorSession::RecordingHost::HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                       VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
    case audioMasterBeginEdit: edits.push_back({EHostEdit::kBegin, index}); break;
    case audioMasterAutomate: edits.push_back({EHostEdit::kChange, index}); break;
    case audioMasterEndEdit: edits.push_back({EHostEdit::kEnd, index}); break;
    // The editor asks for a window of index x value pixels; the host's window resizer answers.
    case audioMasterSizeWindow: sizeRequests.push_back({index, static_cast<int>(value)}); break;
    default: break;
  }
  return VstHost::HandleCall(effect, opcode, index, value, ptr, opt);
}

std::unique_ptr<Vst2EditorSession> Vst2EditorSession::Create(VstEntryProc entry, std::string& error)
{
  std::unique_ptr<Vst2EditorSession> session(new Vst2EditorSession);
  session->mEffect = EffectInstance::Create(entry, session->mHost, error);
  if (!session->mEffect)
    return nullptr;
  session->mFrame = std::make_unique<Frame>(*session->mEffect);
  Frame* frame = session->mFrame.get();
  session->mHost.SetWindowResizer([frame](int width, int height) {
    frame->Resize(width, height);
    return true;
  });
  return session;
}

Vst2EditorSession::~Vst2EditorSession()
{
  // The editor goes before the effect, and the frame before the host stops granting to it.
  mFrame.reset();
  mHost.SetWindowResizer(nullptr);
  mEffect.reset();
}

bool Vst2EditorSession::OpenEditor(std::string& error)
{
  if (!mEffect)
  {
    error = "the host closed the effect";
    return false;
  }
  return mFrame->Open(error);
}

void Vst2EditorSession::Idle()
{
#if defined(_WIN32)
  // The pump's first round idles the effect; the editor's own timer keeps its window drawn.
  mFrame->Pump(20);
#else
  mFrame->Idle();
#endif
}

std::uintptr_t Vst2EditorSession::FrameWindow() const
{
  return WindowNumber(mFrame->Frame());
}

std::uintptr_t Vst2EditorSession::EditorWindow() const
{
  return WindowNumber(mFrame->Editor());
}

void Vst2EditorSession::SetFrameVisible(bool visible)
{
#if defined(_WIN32)
  if (HWND frame = mFrame->Frame())
    ShowWindow(frame, visible ? SW_SHOWNA : SW_HIDE);
#else
  mFrame->SetVisible(visible);
#endif
}

WindowSize Vst2EditorSession::EditorWindowSize() const
{
  WindowSize size;
  mFrame->EditorSize(size.width, size.height);
  return size;
}

WindowSize Vst2EditorSession::ReportedEditorSize()
{
  ERect* rect = nullptr;
  if (!mEffect || mEffect->Dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect)
    return {};
  return {rect->right - rect->left, rect->bottom - rect->top};
}

void Vst2EditorSession::ForgetHostRecords()
{
  mHost.edits.clear();
  mHost.sizeRequests.clear();
}

bool Vst2EditorSession::EndPlugin()
{
  // effClose with the editor open: the effect closes its editor itself, so the frame must not; the
  // frame's window stays until the host closes it.
  mFrame->EffectClosed();
  mEffect.reset();
  return true;
}

bool Vst2EditorSession::RefuseSizeRequests()
{
  mHost.SetWindowResizer(nullptr);
  return true;
}

bool Vst2EditorSession::ShowTooltip(int x, int y, int width, int height)
{
  mFrame->ShowPopup(x, y, width, height);
  return true;
}

bool Vst2EditorSession::HideTooltip()
{
  mFrame->HidePopup();
  return true;
}

bool Vst2EditorSession::DestroyFrame()
{
  mFrame->DestroyWindow();
  return true;
}
