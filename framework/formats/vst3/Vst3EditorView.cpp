#include "framework/formats/vst3/Vst3EditorView.h"

#include "framework/formats/vst3/IPlugVST3.h"
#include "framework/formats/vst3/Vst3EditorHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;

Vst3EditorView::Vst3EditorView(IPlugVST3& plug)
  : mPlug(plug)
{
  mPlug.addRef();
  mSize = ViewRect{0, 0, mPlug.GetEditorWidth(), mPlug.GetEditorHeight()};
}

Vst3EditorView::~Vst3EditorView()
{
  if (mAttached)
    removed();
  mPlug.release();
}

bool Vst3EditorView::IsSupportedPlatformType(FIDString type)
{
  if (!type)
    return false;
#if defined(__linux__)
  return std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
#else
  // The Windows editor window does not exist yet.
  return false;
#endif
}

ViewRect Vst3EditorView::ConstrainedSize(const IPlugVST3& plug, int32 width, int32 height)
{
  const double editorWidth = std::max(plug.GetEditorWidth(), 1);
  const double editorHeight = std::max(plug.GetEditorHeight(), 1);
  double minScale = 0.0;
  double maxScale = 1.0e9;
  if (plug.GetMinWidth() > 0)
    minScale = std::max(minScale, plug.GetMinWidth() / editorWidth);
  if (plug.GetMinHeight() > 0)
    minScale = std::max(minScale, plug.GetMinHeight() / editorHeight);
  if (plug.GetMaxWidth() > 0)
    maxScale = std::min(maxScale, plug.GetMaxWidth() / editorWidth);
  if (plug.GetMaxHeight() > 0)
    maxScale = std::min(maxScale, plug.GetMaxHeight() / editorHeight);
  maxScale = std::max(maxScale, minScale);
  const double scale = std::clamp(std::min(width / editorWidth, height / editorHeight), minScale, maxScale);
  return ViewRect{0, 0, static_cast<int32>(std::lround(editorWidth * scale)),
                  static_cast<int32>(std::lround(editorHeight * scale))};
}

tresult PLUGIN_API Vst3EditorView::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  void* found = nullptr;
  if (kFUnknownIid.Matches(iid) || kIPlugViewIid.Matches(iid))
    found = static_cast<IPlugView*>(this);
  else if (Linux::kITimerHandlerIid.Matches(iid))
    found = static_cast<Linux::ITimerHandler*>(this);
  *obj = found;
  if (!found)
    return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API Vst3EditorView::addRef()
{
  return mRefCount.fetch_add(1, std::memory_order_acq_rel) + 1;
}

uint32 PLUGIN_API Vst3EditorView::release()
{
  const uint32 previous = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1)
  {
    delete this;
    return 0;
  }
  return previous - 1;
}

tresult PLUGIN_API Vst3EditorView::isPlatformTypeSupported(FIDString type)
{
  return IsSupportedPlatformType(type) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API Vst3EditorView::attached(void* parent, FIDString type)
{
  if (mAttached || !parent || !IsSupportedPlatformType(type))
    return kResultFalse;
  if (!Vst3EditorHooks::Open(mPlug, parent))
    return kResultFalse;
  mAttached = true;
  int width = 0;
  int height = 0;
  if (Vst3EditorHooks::WindowSize(mPlug, width, height))
    mSize = ViewRect{0, 0, width, height};
  mRunLoop = FindRunLoop();
  if (mRunLoop && mRunLoop->registerTimer(this, kIdleMilliseconds) != kResultOk)
  {
    mRunLoop->release();
    mRunLoop = nullptr;
  }
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::removed()
{
  if (!mAttached)
    return kResultFalse;
  StopIdle();
  Vst3EditorHooks::Close(mPlug);
  mAttached = false;
  return kResultOk;
}

void Vst3EditorView::StopIdle()
{
  if (!mRunLoop)
    return;
  mRunLoop->unregisterTimer(this);
  mRunLoop->release();
  mRunLoop = nullptr;
}

Linux::IRunLoop* Vst3EditorView::FindRunLoop()
{
  FUnknown* sources[] = {mFrame, mPlug.HostContext()};
  for (FUnknown* source : sources)
  {
    void* runLoop = nullptr;
    if (source && source->queryInterface(Linux::kIRunLoopIid.data(), &runLoop) == kResultOk && runLoop)
      return static_cast<Linux::IRunLoop*>(runLoop);
  }
  return nullptr;
}

tresult PLUGIN_API Vst3EditorView::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  *size = mSize;
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::onSize(ViewRect* newSize)
{
  if (!newSize)
    return kInvalidArgument;
  const ViewRect wanted = ConstrainedSize(mPlug, newSize->getWidth(), newSize->getHeight());
  mSize = wanted;
  if (mAttached)
  {
    Vst3EditorHooks::ResizeWindow(mPlug, wanted.getWidth(), wanted.getHeight());
    int width = 0;
    int height = 0;
    if (Vst3EditorHooks::WindowSize(mPlug, width, height))
      mSize = ViewRect{0, 0, width, height};
  }
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::checkSizeConstraint(ViewRect* rect)
{
  if (!rect)
    return kInvalidArgument;
  const ViewRect allowed = ConstrainedSize(mPlug, rect->getWidth(), rect->getHeight());
  rect->right = rect->left + allowed.getWidth();
  rect->bottom = rect->top + allowed.getHeight();
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::setFrame(IPlugFrame* frame)
{
  mFrame = frame;
  return kResultOk;
}

void PLUGIN_API Vst3EditorView::onTimer()
{
  if (!mAttached)
    return;
  Vst3EditorHooks::Idle(mPlug);
  ReportWindowSize();
}

void Vst3EditorView::ReportWindowSize()
{
  int width = 0;
  int height = 0;
  if (!Vst3EditorHooks::WindowSize(mPlug, width, height) || (width == mSize.getWidth() && height == mSize.getHeight()))
    return;
  mSize = ViewRect{0, 0, width, height};
  if (mFrame)
  {
    ViewRect rect = mSize;
    mFrame->resizeView(this, &rect);
  }
}
