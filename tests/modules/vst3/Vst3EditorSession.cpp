#include "tests/modules/vst3/Vst3EditorSession.h"

#include <sstream>

using namespace Steinberg;

namespace
{
// Appends the handler's record ("begin 3", "perform 3 0.5", "end 3", "restart 4") as edits.
void AppendEdits(const HostComponentHandler& handler, std::vector<HostEdit>& edits)
{
  for (const std::string& call : handler.Calls())
  {
    std::istringstream words(call);
    std::string verb;
    int index = -1;
    words >> verb >> index;
    if (verb == "begin")
      edits.push_back({EHostEdit::kBegin, index});
    else if (verb == "perform")
      edits.push_back({EHostEdit::kChange, index});
    else if (verb == "end")
      edits.push_back({EHostEdit::kEnd, index});
  }
}
} // namespace

Vst3EditorSession::~Vst3EditorSession()
{
  // The plug-in lets go of the session's handler before it goes.
  if (mHandlerReplaced)
    mPlugin.Controller().setComponentHandler(nullptr);
}

void Vst3EditorSession::CloseEditor()
{
  // The host removes the view and lets go of it; the frame window goes with it.
  mFrame.Close();
}

void Vst3EditorSession::Idle()
{
#if defined(_WIN32)
  // The view keeps its own timer: the host only runs the thread's messages.
  mFrame.Pump(20);
#else
  mFrame.Idle();
#endif
}

void Vst3EditorSession::SetFrameVisible(bool visible)
{
#if defined(_WIN32)
  if (HWND frame = mFrame.Frame())
    ShowWindow(frame, visible ? SW_SHOWNA : SW_HIDE);
#else
  mFrame.SetVisible(visible);
#endif
}

WindowSize Vst3EditorSession::EditorWindowSize() const
{
  WindowSize size;
  mFrame.EditorSize(size.width, size.height);
  return size;
}

WindowSize Vst3EditorSession::ReportedEditorSize()
{
  ViewRect rect{};
  if (!mFrame.View() || mFrame.View()->getSize(&rect) != kResultOk)
    return {};
  return {rect.getWidth(), rect.getHeight()};
}

double Vst3EditorSession::ParameterValue(int index)
{
  return mPlugin.Controller().getParamNormalized(static_cast<Vst::ParamID>(index));
}

void Vst3EditorSession::SetParameterValue(int index, double normalized)
{
  mPlugin.Controller().setParamNormalized(static_cast<Vst::ParamID>(index), normalized);
}

std::vector<HostEdit> Vst3EditorSession::HostEdits() const
{
  std::vector<HostEdit> edits;
  AppendEdits(mPlugin.Handler(), edits);
  AppendEdits(mReplacementHandler, edits);
  return edits;
}

std::vector<WindowSize> Vst3EditorSession::SizeRequests() const
{
  std::vector<WindowSize> sizes;
  const std::vector<ViewRect>& requests = mFrame.ResizeRequests();
  for (std::size_t i = mForgottenRequests; i < requests.size(); ++i)
    sizes.push_back({requests[i].getWidth(), requests[i].getHeight()});
  return sizes;
}

void Vst3EditorSession::ForgetHostRecords()
{
  mPlugin.Handler().ClearCalls();
  mReplacementHandler.ClearCalls();
  mForgottenRequests = mFrame.ResizeRequests().size();
}

bool Vst3EditorSession::EndPlugin()
{
  // As a host ending the plug-in: the controller, then the component; the view stays attached.
  mPlugin.Controller().terminate();
  mPlugin.Component().terminate();
  return true;
}

bool Vst3EditorSession::ReplaceHandler()
{
  mPlugin.Controller().setComponentHandler(&mReplacementHandler);
  mHandlerReplaced = true;
  return true;
}

bool Vst3EditorSession::RefuseSizeRequests()
{
  mFrame.RefuseResizes();
  return true;
}

bool Vst3EditorSession::ShowTooltip(int x, int y, int width, int height)
{
  mFrame.ShowPopup(x, y, width, height);
  return true;
}

bool Vst3EditorSession::HideTooltip()
{
  mFrame.HidePopup();
  return true;
}

bool Vst3EditorSession::DestroyFrame()
{
  mFrame.DestroyWindow();
  return true;
}
