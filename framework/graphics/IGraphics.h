#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/IEditorView.h"
#include "framework/graphics/IBlend.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IDrawBackend.h"
#include "framework/graphics/IGraphicsConstants.h"
#include "framework/graphics/IGraphicsPlatform.h"
#include "framework/graphics/ILayer.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IPopupMenu.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IShadow.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/IText.h"

class ICornerResizerControl;
class IEditorDelegate;
class WDL_String;

// Finds the bytes of a font file by its file name (e.g. "Roboto-Regular.ttf"); false when it has
// none of that name.
using IFontDataSource = std::function<bool(const std::string& fileName, std::vector<unsigned char>& data)>;

// Receives the text the user confirmed in a text entry field.
using ITextEntryCompletionFunc = std::function<void(const std::string& text)>;

// The editor's graphics context: its size in editor pixels, the drawing scale that maps them to
// window pixels, the frame rate it asks for, its fonts, the drawing operations (each shape built
// as a path from the drawing back end's primitives), the platform's modal dialogs, and the controls it owns, draws and sends
// the mouse to. Everything runs on the UI thread.
//
// Angles are in degrees, 0 pointing straight up and growing clockwise (90 right, -90 left).
// Mouse positions are in editor coordinates (window pixels divided by the drawing scale).
class IGraphics : public IEditorView
{
public:
  // backend must not be null. The platform starts as a DecliningPlatform, on which every dialog is
  // declined.
  IGraphics(std::unique_ptr<IDrawBackend> backend, int width, int height, int fps = 60, float scale = 1.f);
  ~IGraphics() override;

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Size, scale and frame rate.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  float GetDrawScale() const { return mDrawScale; }
  // The window's size in screen pixels: the editor's size times the drawing scale, rounded.
  int WindowWidth() const override;
  int WindowHeight() const override;
  int FPS() const { return mFPS; }

  // Limits of the window's size at scale 1; they bound the drawing scale in scale mode and the
  // editor's size in size mode.
  void SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight);
  float GetMinScale() const;
  float GetMaxScale() const;
  // Sets the drawing scale, clamped to the limits; the editor's size stays.
  void SetDrawScale(float scale);
  // Sets size and scale at once (non-positive or non-finite values keep the current ones).
  void Resize(int width, int height, float scale);

  void SetResizerMode(EUIResizerMode mode) { mResizerMode = mode; }
  EUIResizerMode GetResizerMode() const { return mResizerMode; }
  void SetLayoutOnResize(bool layoutOnResize) { mLayoutOnResize = layoutOnResize; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }
  // The user dragged the window's corner to windowWidth x windowHeight screen pixels. Scale mode:
  // the scale becomes the smaller of the two ratios to the editor's size, within the limits, and
  // the editor's size stays. Size mode: the editor's size follows at the current scale, within the
  // size constraints.
  void ResizeFromWindowSize(float windowWidth, float windowHeight);
  // The host's resize of the window works as the corner resizer's.
  void ResizeFromHost(int windowWidth, int windowHeight) override
  {
    ResizeFromWindowSize(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  }

  // Tooltips on also switch mouse-over tracking on.
  void EnableTooltips(bool enable);
  bool TooltipsEnabled() const { return mTooltipsEnabled; }
  void EnableMouseOver(bool enable) { mMouseOverEnabled = enable; }
  bool MouseOverEnabled() const { return mMouseOverEnabled; }

  // Fonts. LoadFont registers the TrueType font fileName under fontID, replacing an earlier font of
  // that ID; text styles then name the ID. A font data source, when set, is asked first for the
  // file's bytes by the name's last component: the fonts a module carries inside itself, which are
  // the only ones the modules' contexts use. Otherwise the file is looked for by LocateFontFile (by
  // default FindFontFile in the font folders). A context starts with no font folders, so it reads
  // no font file from anywhere; tools and tests that draw on a context without carried fonts add
  // the project's font folder themselves (AddFontFolder puts a folder in front of the others).
  bool LoadFont(const char* fontID, const char* fileName);
  void SetFontDataSource(const IFontDataSource& source) { mFontDataSource = source; }
  bool HasFont(const std::string& fontID) const { return mFontPaths.count(fontID) != 0; }
  std::string GetFontPath(const std::string& fontID) const;
  void AddFontFolder(const std::string& folder);
  void SetFontFolders(const std::vector<std::string>& folders) { mFontFolders = folders; }
  const std::vector<std::string>& GetFontFolders() const { return mFontFolders; }
  // Where a platform with resource bundles looks for the editor's resources: the identifier of the
  // plug-in's bundle, and a folder under the user's shared resources. Kept as given (null: empty).
  void SetBundleID(const char* bundleID) { mBundleID = bundleID ? bundleID : ""; }
  const std::string& GetBundleID() const { return mBundleID; }
  void SetSharedResourcesSubPath(const char* subPath) { mSharedResourcesSubPath = subPath ? subPath : ""; }
  const std::string& GetSharedResourcesSubPath() const { return mSharedResourcesSubPath; }

  // A frame: everything cleared, then drawn. Layers still open at the end are dropped.
  void BeginFrame();
  void EndFrame();

  // Shapes. Each replaces the current path with its own and leaves no path behind; a shape with a
  // non-finite coordinate is skipped. Round-rectangle corner radii (top-left, top-right,
  // bottom-right, bottom-left) are each limited to half the shorter side.
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr);
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius = 5.f, const IBlend* pBlend = nullptr);
  void FillRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                     const IBlend* pBlend = nullptr);
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius = 5.f, const IBlend* pBlend = nullptr,
                     float thickness = 1.f);
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                     const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr);
  void DrawEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend = nullptr);
  void DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend = nullptr);
  void DrawTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend = nullptr, float thickness = 1.f);
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* pBlend = nullptr,
                float thickness = 1.f, const IStrokeOptions& options = IStrokeOptions());
  // A line along the radius at angle, from radius rMin to rMax about (cx, cy).
  void DrawRadialLine(const IColor& color, float cx, float cy, float angle, float rMin, float rMax,
                      const IBlend* pBlend = nullptr, float thickness = 1.f,
                      const IStrokeOptions& options = IStrokeOptions());
  // The arc of radius r about (cx, cy), clockwise from a1 to a2 (a2 below a1 runs the long way).
  void DrawArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend = nullptr,
               float thickness = 1.f, const IStrokeOptions& options = IStrokeOptions());
  // The pie segment from the centre, clockwise from a1 to a2.
  void FillArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend = nullptr);
  // A curve over bounds through nPoints heights (0 bottom, 1 top): the first at the left edge, the
  // others at the x fractions normXPoints (evenly spread when null). Fewer than 2 points draw nothing.
  void DrawData(const IColor& color, const IRECT& bounds, const float* normYPoints, int nPoints,
                const float* normXPoints = nullptr, const IBlend* pBlend = nullptr, float thickness = 1.f,
                const IStrokeOptions& options = IStrokeOptions());

  // Text: one line in bounds, aligned by the style. MeasureText moves bounds onto the box the text
  // would take there and returns the text's width.
  void DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend = nullptr);
  float MeasureText(const IText& text, const char* str, IRECT& bounds) const;

  // The current path. PathRect, PathRoundRect, PathEllipse, PathCircle and PathTriangle each add a
  // closed sub-path.
  void PathClear();
  void PathMoveTo(float x, float y);
  void PathLineTo(float x, float y);
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding = EWinding::CW);
  void PathClose();
  void PathRect(const IRECT& bounds);
  void PathRoundRect(const IRECT& bounds, float cornerRadius = 0.f);
  void PathRoundRect(const IRECT& bounds, float rTL, float rTR, float rBR, float rBL);
  void PathEllipse(const IRECT& bounds);
  void PathCircle(float cx, float cy, float r);
  void PathTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
  void PathFill(const IPattern& pattern, const IFillOptions& options = IFillOptions(), const IBlend* pBlend = nullptr);
  void PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options = IStrokeOptions(),
                  const IBlend* pBlend = nullptr);
  // Limits drawing to bounds; an empty rectangle (the default) lifts the limit.
  void PathClipRegion(const IRECT& bounds = IRECT());

  // Layers: StartLayer sends drawing into a new layer over bounds until EndLayer, which returns it
  // (null when no layer is open). Layers nest.
  void StartLayer(IControl* pOwner, const IRECT& bounds, bool cacheable = false);
  ILayerPtr EndLayer();
  bool LayerOpen() const { return !mLayerStack.empty(); }
  void ApplyLayerDropShadow(ILayerPtr& layer, const IShadow& shadow);
  void DrawLayer(const ILayerPtr& layer, const IBlend* pBlend = nullptr);

  // Platform dialogs, modal: each returns after the user's answer.
  // Replaces the platform (null is ignored).
  void SetPlatform(std::unique_ptr<IGraphicsPlatform> platform);
  IGraphicsPlatform& GetPlatform() { return *mPlatform; }
  // Shows the menu over bounds. On a choice of a choosable item the menu's chosen index is set, its
  // function runs and the menu is returned; when dismissed (or an item that cannot be chosen comes
  // back) the chosen index is -1, nothing runs and the result is null.
  IPopupMenu* CreatePopupMenu(IPopupMenu& menu, const IRECT& bounds);
  // On confirmation fileName receives the full chosen path and path the chosen file's folder, and
  // the result is true; on cancel fileName is emptied, path kept, and the result false. ext is the
  // extension without its dot.
  bool PromptForFile(std::string& fileName, std::string& path, EFileAction action = EFileAction::Open,
                     const char* ext = "");
  EMsgBoxResult ShowMessageBox(const char* str, const char* caption, EMsgBoxType type,
                               const IMsgBoxCompletionHandlerFunc& completionHandler = nullptr);
  // Opens an editable field over bounds pre-filled with str; completion receives the confirmed text
  // and is not called when the entry is cancelled.
  void CreateTextEntry(const IText& text, const IRECT& bounds, const char* str,
                       const ITextEntryCompletionFunc& completion);
  // Returns the previous cursor.
  ECursor SetMouseCursor(ECursor cursor = ECursor::Arrow);
  ECursor GetMouseCursor() const { return mCursor; }
  void HideMouseCursor(bool hide = true, bool lock = true);
  bool IsCursorHidden() const { return mCursorHidden; }

  IDrawBackend& GetBackend() { return *mBackend; }

  // The plug-in the editor shows; controls send their values to it. May stay null (a context
  // without a plug-in).
  void SetDelegate(IEditorDelegate* pDelegate) { mDelegate = pDelegate; }
  IEditorDelegate* GetDelegate() const { return mDelegate; }

  // Controls. AttachControl takes ownership of pControl (null is ignored and returned); the
  // control gets the tag and the group, OnInit and OnResize run, and a control linked to a
  // parameter starts from the parameter's current value. Controls are drawn in the order of
  // attachment, later ones over earlier ones, and hit-tested the other way round. A tag names
  // the first control attached with it.
  IControl* AttachControl(IControl* pControl, int ctrlTag = kNoTag, const char* group = "");
  // The corner resizer is kept apart from the control list: drawn over every control and
  // hit-tested first. Replaces an earlier one.
  void AttachCornerResizer(ICornerResizerControl* pControl, EUIResizerMode mode = EUIResizerMode::Scale,
                           bool layoutOnResize = false);
  // A control filling the whole editor with pattern, put behind every control.
  void AttachPanelBackground(const IPattern& pattern);
  int NControls() const { return static_cast<int>(mControls.size()); }
  // Null for an index outside the list.
  IControl* GetControl(int idx) const;
  // The control's position in the list, or -1.
  int GetControlIdx(const IControl* pControl) const;
  IControl* GetControlWithTag(int ctrlTag) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  // Every control in list order, then the corner resizer.
  void ForAllControls(const std::function<void(IControl&)>& func);
  void ForControlInGroup(const char* group, const std::function<void(IControl&)>& func);
  void RemoveAllControls();
  void SetAllControlsDirty();

  // Values from the plug-in: shown by every control linked to the parameter (or tagged ctrlTag).
  // Only on the thread that made the context (the UI thread): a host may restore state from
  // another thread, and its values then reach the controls through SyncControlsToParameters.
  void SetParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;
  void SetControlValueFromDelegate(int ctrlTag, double normalizedValue) override;
  // Every linked control not held by the mouse takes its parameter's current value (changes from
  // host automation arrive this way, read on the UI thread).
  void SyncControlsToParameters();
  IGraphics* GetGraphics() override { return this; }
  // The host's idle: controls follow the parameters, animations step and dirty controls are drawn.
  void OnHostIdle() override;
  // After pCaller's value valIdx changed: the other controls linked to the same parameter follow.
  void UpdatePeers(IControl* pCaller, int callerValIdx);

  // Redrawing. IsDirty: some control needs drawing. Draw paints a whole frame: each visible
  // control clipped to its rectangle, in order, the corner resizer last; every control is clean
  // afterwards. OnFrame steps the animations and draws when something is dirty; it returns
  // whether it drew. The platform calls it at the frame rate.
  bool IsDirty() const;
  void Draw();
  bool OnFrame();
  // Redrawing only what changed, for platforms that keep their picture between frames (a double
  // buffer). DirtyAreas: where the dirty controls are, and were when last drawn, each widened to
  // whole window pixels at the draw scale and kept inside the editor, grown over every control it
  // meets whose Draw steps its state (IControl::DrawStepsState), and overlapping areas joined: no
  // two overlap, and each control that steps its state lies whole in one area or meets none; the
  // others are drawn clipped to whatever part of them an area holds.
  // OnPartialFrame steps the animations and paints one partial frame per dirty area: the area
  // cleared, then every visible control that meets it drawn again, in order, clipped to its
  // rectangle within the area, the corner resizer last. Within the areas the picture is what a
  // whole frame would draw; outside them it keeps what earlier frames drew. Every control is clean
  // afterwards. Returns the areas (none: nothing drew); when one covers the whole editor it draws a
  // whole frame instead and returns that area alone.
  std::vector<IRECT> DirtyAreas() const;
  std::vector<IRECT> OnPartialFrame();
  // Seconds on the clock that times animations (steady; tests may replace it).
  double GetTime() const;
  void SetClock(const std::function<double()>& clock) { mClock = clock; }

  // Mouse events from the platform, in editor coordinates. mod names the button that went down or
  // up (L or R) and the modifier keys. A mouse-down captures the control under the pointer for a
  // drag; drags and the release of the button that started the drag go to that control, and one
  // drag is one gesture: while it holds, further presses (another button, a double click) and the
  // release of any other button are ignored. A release that names no button ends the drag.
  // Mouse-over events go only out while mouse-over tracking is on.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta);
  // The topmost control that takes the mouse at (x, y): visible, enabled, not ignoring the mouse
  // and hit there; the corner resizer first. Null when there is none.
  IControl* GetMouseControl(float x, float y) const;
  IControl* GetCapturedControl() const { return mCapturedControl; }
  // The platform lost the mouse in mid-drag (the window closes, another window took the capture,
  // the pointer grab ended), or the format wrapper's host is about to stop listening (IEditorView):
  // the captured control gets the release it will never see, at the last position and with the
  // button that started the drag, so its gesture ends. Nothing without a drag.
  void ReleaseMouseCapture() override;
  IControl* GetMouseOverControl() const { return mMouseOverControl; }
  // The corner resizer was dragged to (x, y): the window's corner follows the pointer.
  void OnDragResize(float x, float y);

  // Dialogs on behalf of a control. The menu's result goes to the control's OnPopupMenuSelection
  // (also when dismissed). Confirmed text (nothing when cancelled) becomes the value of the
  // parameter linked at valIdx, read by that parameter; without a parameter there it goes to the
  // control's OnTextEntryCompletion.
  IPopupMenu* CreatePopupMenu(IControl& control, IPopupMenu& menu, const IRECT& bounds, int valIdx = 0);
  void CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str = "",
                       int valIdx = 0);
  bool PromptForFile(WDL_String& fileName, WDL_String& path, EFileAction action = EFileAction::Open,
                     const char* ext = "");

  // The platform's window. The base class has none: it draws offscreen only.
  virtual bool OpenWindow(void* pParent) { return false; }
  virtual void CloseWindow() {}
  virtual void* GetWindow() const { return nullptr; }

protected:
  // The window's size in screen pixels changed (size or scale); a platform window follows. The host
  // has already been asked to make room (IEditorDelegate::EditorResizeFromUI).
  virtual void OnWindowSizeChanged() {}
  // The path of the font file that LoadFont's fileName names, or empty when there is none: here
  // FindFontFile in the font folders; platforms with their own resource places look there.
  virtual std::string LocateFontFile(const std::string& fileName) const;

private:
  void UpdateBackendTarget();
  // Fill or stroke the path just built with one colour; a shape's own stroke never leaves its path
  // behind for the caller.
  void FillCurrentPath(const IColor& color, const IBlend* pBlend);
  void StrokeCurrentPath(const IColor& color, const IBlend* pBlend, float thickness,
                         const IStrokeOptions& options = IStrokeOptions());
  // After the size or the scale changed from a window of oldWindowWidth x oldWindowHeight pixels;
  // the window follows (and the host is asked) only when its size in pixels changed.
  void OnScaleOrSizeChanged(int oldWindowWidth, int oldWindowHeight);
  void DrawControl(IControl& control);
  void DrawControlIn(IControl& control, const IRECT& area);
  // The partial frames of OnPartialFrame, for areas from DirtyAreas.
  void DrawAreas(const std::vector<IRECT>& areas);
  void AnimateControls();
  // bounds widened to whole window pixels at the draw scale, within the editor.
  IRECT CoverWithWindowPixels(const IRECT& bounds) const;
  void ReleaseMouseState();

  std::unique_ptr<IDrawBackend> mBackend;
  std::unique_ptr<IGraphicsPlatform> mPlatform;
  int mWidth = 1;
  int mHeight = 1;
  int mFPS = 60;
  float mDrawScale = 1.f;
  int mMinWidth = 0;
  int mMaxWidth = 0;
  int mMinHeight = 0;
  int mMaxHeight = 0;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;
  bool mTooltipsEnabled = false;
  bool mMouseOverEnabled = false;
  std::vector<std::string> mFontFolders;
  std::string mBundleID;
  std::string mSharedResourcesSubPath;
  IFontDataSource mFontDataSource;
  std::map<std::string, std::string> mFontPaths;
  std::vector<ILayerPtr> mLayerStack;
  ECursor mCursor = ECursor::Arrow;
  bool mCursorHidden = false;

  IEditorDelegate* mDelegate = nullptr;
  std::thread::id mUIThread;
  std::function<double()> mClock;
  // Declared after the back end: controls go first when the context is destroyed.
  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  std::map<int, IControl*> mTaggedControls;
  IControl* mCapturedControl = nullptr;
  // The buttons of the press that started the drag, and where the pointer was last seen in it.
  IMouseMod mCaptureMod;
  float mLastMouseX = 0.f;
  float mLastMouseY = 0.f;
  IControl* mMouseOverControl = nullptr;
};
