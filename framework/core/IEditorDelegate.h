#pragma once

#include "framework/core/IEditorView.h"
#include "framework/core/IParam.h"

#include <functional>
#include <memory>

class IGraphics;

// Where a parameter change came from.
enum EParamSource
{
  kReset,
  kHost,
  kPresetRecall,
  kUI,
  kDelegate,
};

// The plug-in as the editor sees it: the parameter list, messages between the editor and the
// plug-in, and the editor's size. Also the seam where an editor attaches: the make-graphics and
// layout functions, and the hooks through which values reach open controls.
//
// Threads: parameter values may be read and written from any thread (see IParam); everything
// else here runs on the UI thread.
class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();

  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  int NParams() const { return mNParams; }
  // Null for an index outside 0..NParams()-1.
  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;

  // Called after a parameter's new value is stored. The form with source and sample offset
  // forwards to the index-only form, which plug-ins override.
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  virtual void OnParamChange(int paramIdx) {}

  // Runs OnParamChange for every parameter in index order, then brings an open editor up to date.
  void OnParamReset(EParamSource source);

  // A message from the editor, delivered synchronously to OnMessage before this returns.
  void SendArbitraryMsgFromUI(int msgTag, int ctrlTag = -1, int dataSize = 0, const void* data = nullptr);
  virtual bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* data) { return false; }

  // Sends every parameter's normalised value to the controls linked to it.
  void SendCurrentParamValuesFromDelegate();
  // Values for the open editor's controls; without an editor they do nothing.
  virtual void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized);
  virtual void SendControlValueFromDelegate(int ctrlTag, double normalizedValue);

  // The open editor, if any (UI thread). The graphics layer hands it over when the editor opens
  // and takes it back (with null) when it closes; while open the delegate owns it, so the editor
  // closes at the latest with the delegate.
  IEditorView* GetEditorView() const { return mEditorView.get(); }
  IGraphics* GetUI() const { return mEditorView ? mEditorView->GetGraphics() : nullptr; }
  void SetEditorView(std::unique_ptr<IEditorView> view) { mEditorView = std::move(view); }

  // A control's gesture on a parameter: begin, one or more values, end. The host is told through
  // the API base; the plug-in hears every value through OnParamChange with the source kUI.
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx) {}
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx) {}

  virtual void OnUIOpen() { SendCurrentParamValuesFromDelegate(); }
  virtual void OnUIClose() {}
  virtual void OnIdle() {}
  // The open editor window's own timer, about every 20 ms on the UI thread, whatever the host's idle
  // calls do. A plug-in with an idle timer pumps it here, so that both sources together keep its rate.
  virtual void OnEditorTimer() { OnIdle(); }
  // The editor's window wants windowWidth x windowHeight screen pixels (the corner resizer); true
  // when the host resized its window to match.
  virtual bool EditorResizeFromUI(int windowWidth, int windowHeight) { return false; }

  // The editor's size in pixels and its limits, fixed by the configuration record at construction.
  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }
  void SetEditorSize(int width, int height)
  {
    mEditorWidth = width;
    mEditorHeight = height;
  }
  void SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight)
  {
    mMinWidth = minWidth;
    mMaxWidth = maxWidth;
    mMinHeight = minHeight;
    mMaxHeight = maxHeight;
  }

  // Installed by the plug-in's constructor, called by the framework when the editor opens: the
  // first creates the graphics context, the second lays out the controls on it.
  std::function<IGraphics*()> mMakeGraphicsFunc;
  std::function<void(IGraphics*)> mLayoutFunc;

  // Opening and closing the editor, installed by the graphics layer (InstallEditorHooks) so that a
  // format wrapper needs nothing but this core. pParent is the host's native parent window (an
  // HWND on Windows, an X11 window id on Linux; null: the editor draws offscreen); the open
  // function answers whether the editor opened.
  std::function<bool(void* pParent)> mOpenEditorFunc;
  std::function<void()> mCloseEditorFunc;

  // What a format wrapper does with the editor, the same for every format (UI thread).
  // False when no open function is installed or the editor did not open.
  bool OpenEditorWindow(void* pParent);
  void CloseEditorWindow();
  // The host's idle for the open editor; nothing when none is open.
  void EditorIdle();
  // The editor window's size in screen pixels: the open editor's, otherwise the editor's size.
  int GetEditorWindowWidth() const;
  int GetEditorWindowHeight() const;
  // The host resized the open editor's window; nothing when none is open.
  void EditorResizeFromHost(int windowWidth, int windowHeight);
  // Ends a drag in the open editor as its release would, while the host still listens: a wrapper
  // calls it before it stops telling the host of gestures. Nothing without an open editor or a drag.
  void EndEditorDrag();

private:
  std::unique_ptr<IEditorView> mEditorView;
  int mNParams;
  std::unique_ptr<IParam[]> mParams;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
  int mMinWidth = 0;
  int mMaxWidth = 0;
  int mMinHeight = 0;
  int mMaxHeight = 0;
};
