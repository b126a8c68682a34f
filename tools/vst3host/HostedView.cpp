/*
 * Manages the lifetime of a controller's editor view. Create makes and checks the view, Attach
 * gives it a frame and a parent window, and Release undoes both in reverse order. Create releases
 * any earlier view first, so one HostedView holds at most one view.
 */
#include "tools/vst3host/HostedView.h"

using namespace Steinberg;

bool HostedView::Create(Vst::IEditController& controller, FIDString platformType, const char* platformName,
                        ViewRect& size, std::string& error)
{
  Release();
  mView = controller.createView("editor");
  if (!mView)
  {
    error = "the controller makes no editor view";
    return false;
  }
  // On a platform or size failure the view is kept, not released; Release or the destructor frees
  // it later.
  if (mView->isPlatformTypeSupported(platformType) != kResultTrue)
    error = std::string("the editor view does not open in ") + platformName;
  else if (mView->getSize(&size) != kResultOk || size.getWidth() <= 0 || size.getHeight() <= 0)
    error = "the editor view gives no size";
  return error.empty();
}

bool HostedView::Attach(void* parent, FIDString platformType, IPlugFrame* frame, std::string& error)
{
  if (!mView)
    return false;
  mView->setFrame(frame);
  if (mView->attached(parent, platformType) != kResultOk)
  {
    error = "the editor view did not attach to the host's window";
    return false;
  }
  mAttached = true;
  return true;
}

void HostedView::Release()
{
  if (mView)
  {
    // removed is sent only after a successful attached, so it always pairs with one.
    if (mAttached)
      mView->removed();
    mView->setFrame(nullptr);
    mView->release();
  }
  mView = nullptr;
  mAttached = false;
}
