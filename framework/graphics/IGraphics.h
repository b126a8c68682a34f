#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IBlend.h"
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

class IControl;

// Receives the text the user confirmed in a text entry field.
using ITextEntryCompletionFunc = std::function<void(const std::string& text)>;

// The editor's graphics context: its size in editor pixels, the drawing scale that maps them to
// window pixels, the frame rate it asks for, its fonts, the drawing operations (handed unchanged to
// the drawing back end) and the platform's modal dialogs. Everything runs on the UI thread.
//
// Angles are in degrees, 0 pointing straight up and growing clockwise (90 right, -90 left).
class IGraphics
{
public:
  // backend must not be null. The platform starts as a ScriptedPlatform with nothing queued, on
  // which every dialog is cancelled.
  IGraphics(std::unique_ptr<IDrawBackend> backend, int width, int height, int fps = 60, float scale = 1.f);
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Size, scale and frame rate.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  float GetDrawScale() const { return mDrawScale; }
  // The window's size in screen pixels: the editor's size times the drawing scale, rounded.
  int WindowWidth() const;
  int WindowHeight() const;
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

  // Tooltips on also switch mouse-over tracking on.
  void EnableTooltips(bool enable);
  bool TooltipsEnabled() const { return mTooltipsEnabled; }
  void EnableMouseOver(bool enable) { mMouseOverEnabled = enable; }
  bool MouseOverEnabled() const { return mMouseOverEnabled; }

  // Fonts. LoadFont finds the TrueType file fileName (see FindFontFile) in the font folders and
  // registers it under fontID, replacing an earlier font of that ID; text styles then name the ID.
  // The folders start as "resources/fonts" of the working directory and the project's own font
  // folder; AddFontFolder puts a folder in front of them.
  bool LoadFont(const char* fontID, const char* fileName);
  bool HasFont(const std::string& fontID) const { return mFontPaths.count(fontID) != 0; }
  std::string GetFontPath(const std::string& fontID) const;
  void AddFontFolder(const std::string& folder);
  void SetFontFolders(const std::vector<std::string>& folders) { mFontFolders = folders; }
  const std::vector<std::string>& GetFontFolders() const { return mFontFolders; }

  // A frame: everything cleared, then drawn. Layers still open at the end are dropped.
  void BeginFrame();
  void EndFrame();

  // Shapes.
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

  // The current path.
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

private:
  void UpdateBackendTarget();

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
  std::map<std::string, std::string> mFontPaths;
  std::vector<ILayerPtr> mLayerStack;
  ECursor mCursor = ECursor::Arrow;
  bool mCursorHidden = false;
};
