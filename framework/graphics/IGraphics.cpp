/*
 * Implements the editor context's sizing, font loading, drawing, layers and platform dialogs. The
 * editor's size is kept in editor pixels, and the draw scale maps it to window pixels.
 * SetDrawScale clamps the scale to limits derived from the size constraints, while Resize and
 * ResizeFromWindowSize record the old window size first so OnScaleOrSizeChanged can compare.
 * Drawing calls go straight to the back end, and open layers sit on a stack that both frame calls
 * drain. Dialogs and the cursor go through the platform object, and each loaded font's source is
 * recorded in mFontPaths.
 */
#include "framework/graphics/IGraphics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/graphics/FontFiles.h"
#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/DecliningPlatform.h"

namespace
{
// Scale limits when no size constraints are set.
constexpr float kLowestDrawScale = 0.1f;
constexpr float kHighestDrawScale = 10.f;

// Null strings become "", so the back end and the platform are handed a string rather than null.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// Rejects NaN, infinities, zero and negatives: 0.f or -2.f fail, while 1.5f passes.
bool IsUsableScale(float scale) { return std::isfinite(scale) && scale > 0.f; }

// The folder part of a full path: the text before its last slash or backslash.
std::string FolderOf(const std::string& fullPath)
{
  // Both separators count: "/fonts/x.ttf" gives "/fonts", and a bare "x.ttf" gives an empty
  // folder.
  const std::size_t separator = fullPath.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : fullPath.substr(0, separator);
}
std::string LastPathComponent(const std::string& path)
{
  // "fonts/Roboto.ttf" gives "Roboto.ttf"; a name without a separator comes back unchanged.
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
} // namespace

// Width, height and fps are raised to at least 1, so the scale limits never divide by zero. An
// unusable scale falls back to 1, and the constructing thread is recorded as the UI thread.
IGraphics::IGraphics(std::unique_ptr<IDrawBackend> backend, int width, int height, int fps, float scale)
  : mBackend(std::move(backend)), mPlatform(std::make_unique<DecliningPlatform>()), mWidth(std::max(1, width)),
    mHeight(std::max(1, height)), mFPS(std::max(1, fps)), mDrawScale(IsUsableScale(scale) ? scale : 1.f),
    mUIThread(std::this_thread::get_id())
{
  // Checked before UpdateBackendTarget dereferences the back end.
  if (!mBackend)
    throw std::invalid_argument("IGraphics needs a drawing back end");
  UpdateBackendTarget();
}

IGraphics::~IGraphics()
{
  // Whatever way the context goes, a drag in progress ends its gesture while the controls exist.
  ReleaseMouseCapture();
}

int IGraphics::WindowWidth() const
{
  // A width of 301 at scale 1.5 gives 451.5, which lround rounds away from zero to 452.
  return static_cast<int>(std::lround(static_cast<float>(mWidth) * mDrawScale));
}

int IGraphics::WindowHeight() const
{
  return static_cast<int>(std::lround(static_cast<float>(mHeight) * mDrawScale));
}

void IGraphics::SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  // Negative values become 0, and 0 means no limit to the scale getters and to
  // ResizeFromWindowSize.
  mMinWidth = std::max(0, minWidth);
  mMaxWidth = std::max(0, maxWidth);
  mMinHeight = std::max(0, minHeight);
  mMaxHeight = std::max(0, maxHeight);
}

float IGraphics::GetMinScale() const
{
  // Each minimum raises the floor to its ratio: a minimum width of 600 on a 400-wide editor gives
  // 1.5.
  float scale = kLowestDrawScale;
  if (mMinWidth > 0)
    scale = std::max(scale, static_cast<float>(mMinWidth) / static_cast<float>(mWidth));
  if (mMinHeight > 0)
    scale = std::max(scale, static_cast<float>(mMinHeight) / static_cast<float>(mHeight));
  return scale;
}

float IGraphics::GetMaxScale() const
{
  // Each maximum lowers the ceiling: a maximum width of 800 on a 400-wide editor gives 2.
  float scale = kHighestDrawScale;
  if (mMaxWidth > 0)
    scale = std::min(scale, static_cast<float>(mMaxWidth) / static_cast<float>(mWidth));
  if (mMaxHeight > 0)
    scale = std::min(scale, static_cast<float>(mMaxHeight) / static_cast<float>(mHeight));
  // Never below the minimum, because std::clamp in SetDrawScale needs its low bound not above its
  // high bound.
  return std::max(scale, GetMinScale());
}

void IGraphics::SetDrawScale(float scale)
{
  if (!IsUsableScale(scale))
    return;
  // The window size is taken before the change so OnScaleOrSizeChanged can tell whether it moved.
  const int oldWindowWidth = WindowWidth();
  const int oldWindowHeight = WindowHeight();
  mDrawScale = std::clamp(scale, GetMinScale(), GetMaxScale());
  OnScaleOrSizeChanged(oldWindowWidth, oldWindowHeight);
}

void IGraphics::Resize(int width, int height, float scale)
{
  // Unlike SetDrawScale, this applies the scale without clamping it to the limits.
  const int oldWindowWidth = WindowWidth();
  const int oldWindowHeight = WindowHeight();
  if (width > 0)
    mWidth = width;
  if (height > 0)
    mHeight = height;
  if (IsUsableScale(scale))
    mDrawScale = scale;
  OnScaleOrSizeChanged(oldWindowWidth, oldWindowHeight);
}

void IGraphics::ResizeFromWindowSize(float windowWidth, float windowHeight)
{
  if (!std::isfinite(windowWidth) || !std::isfinite(windowHeight) || windowWidth <= 0.f || windowHeight <= 0.f)
    return;
  if (mResizerMode == EUIResizerMode::Scale)
  {
    // The smaller ratio keeps the whole editor inside the window. A 900x500 window over a 300x200
    // editor gives min(3, 2.5) = 2.5, before clamping.
    SetDrawScale(std::min(windowWidth / static_cast<float>(mWidth), windowHeight / static_cast<float>(mHeight)));
    return;
  }
  // In size mode, window pixels are divided by the current scale: 900 at 1.5 gives 600. Maxima are
  // applied after minima, so the maximum wins when the two conflict.
  int width = static_cast<int>(std::lround(windowWidth / mDrawScale));
  int height = static_cast<int>(std::lround(windowHeight / mDrawScale));
  if (mMinWidth > 0)
    width = std::max(width, mMinWidth);
  if (mMaxWidth > 0)
    width = std::min(width, mMaxWidth);
  if (mMinHeight > 0)
    height = std::max(height, mMinHeight);
  if (mMaxHeight > 0)
    height = std::min(height, mMaxHeight);
  // Passing the current scale means only the size changes.
  Resize(width, height, mDrawScale);
}

void IGraphics::EnableTooltips(bool enable)
{
  mTooltipsEnabled = enable;
  // Tooltips need mouse-over tracking; switching tooltips off leaves mouse-over tracking as it
  // was.
  if (enable)
    mMouseOverEnabled = true;
}

void IGraphics::UpdateBackendTarget()
{
  mBackend->SetTargetSize(mWidth, mHeight, mDrawScale);
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  // Null or empty arguments fail before any lookup.
  if (!fontID || !*fontID || !fileName || !*fileName)
    return false;
  if (mFontDataSource)
  {
    // The source is keyed by the last path component, so "fonts/Roboto.ttf" asks it for
    // "Roboto.ttf". Any failure here (no such name, too large, not font data, back end refuses)
    // falls through to the file lookup.
    const std::string leaf = LastPathComponent(fileName);
    std::vector<unsigned char> carried;
    if (mFontDataSource(leaf, carried) && carried.size() <= kMaxFontFileBytes && IsFontData(carried.data(), carried.size()) &&
        mBackend->LoadFont(fontID, carried))
    {
      // Not a file: the name says where the font came from.
      mFontPaths[fontID] = "module:" + leaf;
      return true;
    }
  }
  const std::string path = LocateFontFile(fileName);
  // An empty path means no file was found.
  if (path.empty())
    return false;
  std::vector<unsigned char> data;
  if (!ReadFontFile(path, data))
    return false;
  if (!mBackend->LoadFont(fontID, data))
    return false;
  // The path is recorded only after the back end accepted the font, so HasFont reports only loaded
  // fonts.
  mFontPaths[fontID] = path;
  return true;
}

std::string IGraphics::LocateFontFile(const std::string& fileName) const
{
  return FindFontFile(fileName, mFontFolders);
}

std::string IGraphics::GetFontPath(const std::string& fontID) const
{
  const auto found = mFontPaths.find(fontID);
  return found == mFontPaths.end() ? std::string() : found->second;
}

void IGraphics::AddFontFolder(const std::string& folder)
{
  mFontFolders.insert(mFontFolders.begin(), folder);
}

void IGraphics::BeginFrame()
{
  // Layers left open are ended in the back end before it starts the frame, and their results are
  // dropped.
  while (!mLayerStack.empty())
    EndLayer();
  mBackend->BeginFrame();
}

void IGraphics::EndFrame()
{
  // Each open layer reaches the back end's EndLayer before its frame ends.
  while (!mLayerStack.empty())
    EndLayer();
  mBackend->EndFrame();
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend)
{
  mBackend->DrawText(text, OrEmpty(str), bounds, pBlend);
}

float IGraphics::MeasureText(const IText& text, const char* str, IRECT& bounds) const
{
  const ITextMetrics metrics = mBackend->MeasureText(text, OrEmpty(str));
  // The back end measures the text; PlaceText then positions the box within bounds according to
  // the style.
  bounds = PlaceText(text, bounds, metrics);
  return metrics.width;
}

void IGraphics::PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend)
{
  mBackend->PathFill(pattern, options, pBlend);
}

void IGraphics::PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options, const IBlend* pBlend)
{
  mBackend->PathStroke(pattern, thickness, options, pBlend);
}

void IGraphics::PathClipRegion(const IRECT& bounds) { mBackend->SetClipRegion(bounds); }

void IGraphics::StartLayer(IControl* pOwner, const IRECT& bounds, bool cacheable)
{
  // The back end begins the layer before the stack takes ownership of it.
  auto layer = std::make_unique<ILayer>(pOwner, bounds, cacheable);
  mBackend->BeginLayer(*layer);
  mLayerStack.push_back(std::move(layer));
}

ILayerPtr IGraphics::EndLayer()
{
  if (mLayerStack.empty())
    return nullptr;
  // Last in, first out, matching the nesting; ownership passes to the caller.
  ILayerPtr layer = std::move(mLayerStack.back());
  mLayerStack.pop_back();
  mBackend->EndLayer(*layer);
  return layer;
}

void IGraphics::ApplyLayerDropShadow(ILayerPtr& layer, const IShadow& shadow)
{
  if (layer)
    mBackend->ApplyLayerDropShadow(*layer, shadow);
}

void IGraphics::DrawLayer(const ILayerPtr& layer, const IBlend* pBlend)
{
  if (layer)
    mBackend->DrawLayer(*layer, pBlend);
}

void IGraphics::SetPlatform(std::unique_ptr<IGraphicsPlatform> platform)
{
  // Keeping the current platform on null means mPlatform is never left null.
  if (platform)
    mPlatform = std::move(platform);
}

IPopupMenu* IGraphics::CreatePopupMenu(IPopupMenu& menu, const IRECT& bounds)
{
  // Reset first so a dismissed or refused menu reports -1.
  menu.SetChosenItemIdx(-1);
  const int chosen = mPlatform->ShowPopupMenu(menu, bounds);
  const IPopupMenu::Item* pItem = menu.GetItem(chosen);
  if (!pItem || !pItem->IsChoosable())
    return nullptr;
  menu.SetChosenItemIdx(chosen);
  // The index is set before ExecFunction, so the menu's function can read the choice.
  menu.ExecFunction();
  return &menu;
}

bool IGraphics::PromptForFile(std::string& fileName, std::string& path, EFileAction action, const char* ext)
{
  const std::optional<std::string> chosen = mPlatform->ShowFileDialog(fileName, path, action, OrEmpty(ext));
  // Both no answer and an empty answer count as a cancel; path is left untouched.
  if (!chosen || chosen->empty())
  {
    fileName.clear();
    return false;
  }
  fileName = *chosen;
  // "/a/b.wav" gives "/a".
  path = FolderOf(*chosen);
  return true;
}

EMsgBoxResult IGraphics::ShowMessageBox(const char* str, const char* caption, EMsgBoxType type,
                                        const IMsgBoxCompletionHandlerFunc& completionHandler)
{
  const EMsgBoxResult result = mPlatform->ShowMessageBox(OrEmpty(str), OrEmpty(caption), type);
  // The handler is called immediately with the same result that is returned.
  if (completionHandler)
    completionHandler(result);
  return result;
}

void IGraphics::CreateTextEntry(const IText& text, const IRECT& bounds, const char* str,
                                const ITextEntryCompletionFunc& completion)
{
  const std::optional<std::string> entered = mPlatform->ShowTextEntry(text, bounds, OrEmpty(str));
  // A confirmed empty string still reaches completion; only a cancel skips it.
  if (entered && completion)
    completion(*entered);
}

ECursor IGraphics::SetMouseCursor(ECursor cursor)
{
  const ECursor previous = mCursor;
  mCursor = cursor;
  mPlatform->SetMouseCursor(cursor);
  return previous;
}

void IGraphics::HideMouseCursor(bool hide, bool lock)
{
  // The hidden state is recorded whatever the platform does; lock is passed through unchanged.
  mCursorHidden = hide;
  mPlatform->HideMouseCursor(hide, lock);
}
