/*
 * Implements the editor view handed to the host. attached registers the view with the plug-in
 * before opening the editor window in the host's parent, then starts a run-loop timer when one is
 * found; removed undoes these steps in reverse. Sizes travel both ways: onSize and
 * checkSizeConstraint pass the host's wanted size through ConstrainedSize, while onTimer and
 * ResizeFromEditor push the editor's own size to the host frame, with mInHostResize keeping a host
 * resize from echoing back. The view is reference counted and keeps the plug-in referenced until
 * it is destroyed.
 */
#include "framework/formats/vst3/Vst3EditorView.h"

#include "framework/formats/vst3/IPlugVST3.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;

Vst3EditorView::Vst3EditorView(IPlugVST3& plug)
  : mPlug(plug)
{
  // Balanced by the release in the destructor.
  mPlug.addRef();
  mSize = ViewRect{0, 0, mPlug.GetEditorWidth(), mPlug.GetEditorHeight()};
}

Vst3EditorView::~Vst3EditorView()
{
  // A view destroyed while attached closes the editor before letting go of the plug-in.
  if (mAttached)
    removed();
  mPlug.release();
}

bool Vst3EditorView::IsSupportedPlatformType(FIDString type)
{
  if (!type)
    return false;
#if defined(_WIN32)
  return std::strcmp(type, kPlatformTypeHWND) == 0;
#elif defined(__linux__)
  return std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
#else
  return false;
#endif
}

ViewRect Vst3EditorView::ConstrainedSize(const IPlugVST3& plug, int32 width, int32 height)
{
  // At least 1, so the ratios below never divide by zero.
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
  // When the limits conflict, the minimum wins.
  maxScale = std::max(maxScale, minScale);
  // With an 800 x 600 editor, a min width of 400 and a max width of 1600, the scale is held
  // between 0.5 and 2.0; a wanted 1000 x 900 gives ratios 1.25 and 1.5, so 1.25 and a 1000 x 750
  // window.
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
  // The call that takes the count from 1 to 0 deletes the view.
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
  // A second attach is refused until removed has run.
  if (mAttached || !parent || !IsSupportedPlatformType(type))
    return kResultFalse;
  // The editor may ask for its first size while it opens.
  mPlug.SetOpenEditorView(this);
  if (!mPlug.OpenEditorWindow(parent))
  {
    // The plug-in must not keep pointing at a view whose editor never opened.
    mPlug.SetOpenEditorView(nullptr);
    return kResultFalse;
  }
  mAttached = true;
  mSize = WindowSize();
  mRunLoop = FindRunLoop();
  // A run loop that refuses the timer is released here, so StopIdle never unregisters it.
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
  // The timer stops first, so no idle runs while the window closes.
  StopIdle();
  mPlug.CloseEditorWindow();
  mPlug.SetOpenEditorView(nullptr);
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
    // The reference queryInterface returns is released by StopIdle or by a failed registration.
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
  // Before attach, only the constrained size is kept; afterwards the window's real size replaces
  // it.
  const ViewRect wanted = ConstrainedSize(mPlug, newSize->getWidth(), newSize->getHeight());
  mSize = wanted;
  if (mAttached)
  {
    // The editor's window follows the host's; it must not ask the host again meanwhile.
    mInHostResize = true;
    mPlug.EditorResizeFromHost(wanted.getWidth(), wanted.getHeight());
    mInHostResize = false;
    mSize = WindowSize();
  }
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::checkSizeConstraint(ViewRect* rect)
{
  if (!rect)
    return kInvalidArgument;
  const ViewRect allowed = ConstrainedSize(mPlug, rect->getWidth(), rect->getHeight());
  // The rect keeps its origin; only its far edges move.
  rect->right = rect->left + allowed.getWidth();
  rect->bottom = rect->top + allowed.getHeight();
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::setFrame(IPlugFrame* frame)
{
  // Stored as given, with no reference taken.
  mFrame = frame;
  return kResultOk;
}

void PLUGIN_API Vst3EditorView::onTimer()
{
  if (!mAttached)
    return;
  mPlug.PumpIdleTimer();
  mPlug.EditorIdle();
  // An editor window that does not tell its delegate about its size is followed here.
  const ViewRect size = WindowSize();
  // Compared with the last known size, so an unchanged window sends nothing to the host.
  if (size.getWidth() != mSize.getWidth() || size.getHeight() != mSize.getHeight())
    ResizeFromEditor(size.getWidth(), size.getHeight());
}

bool Vst3EditorView::ResizeFromEditor(int32 width, int32 height)
{
  // During onSize the host already chose this size, so it counts as followed.
  if (mInHostResize)
    return true;
  mSize = ViewRect{0, 0, width, height};
  // Without a frame the size is recorded but the host cannot be asked to follow.
  if (!mFrame)
    return false;
  ViewRect rect = mSize;
  return mFrame->resizeView(this, &rect) == kResultOk;
}

ViewRect Vst3EditorView::WindowSize() const
{
  return ViewRect{0, 0, mPlug.GetEditorWindowWidth(), mPlug.GetEditorWindowHeight()};
}
