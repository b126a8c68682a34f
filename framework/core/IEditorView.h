#pragma once

class IGraphics;

// An open editor as the framework's core sees it. The graphics layer implements it (IGraphics);
// the editor delegate owns the open one. Everything runs on the UI thread.
class IEditorView
{
public:
  virtual ~IEditorView() = default;

  virtual IGraphics* GetGraphics() = 0;
  // Values from the plug-in for the controls linked to a parameter or tagged ctrlTag.
  virtual void SetParameterValueFromDelegate(int paramIdx, double value, bool normalized) = 0;
  virtual void SetControlValueFromDelegate(int ctrlTag, double normalizedValue) = 0;
  // The host's idle on the UI thread: handle the window's pending events, bring the controls up
  // to the parameters' current values and redraw what changed.
  virtual void OnHostIdle() = 0;
  // The window's size in screen pixels.
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  // The host resized the window to windowWidth x windowHeight screen pixels: the editor follows as
  // it does for its own corner resizer.
  virtual void ResizeFromHost(int windowWidth, int windowHeight) = 0;
  // A drag in progress ends now as its release would end it, so the host hears its gesture end;
  // nothing without one. The pointer's later moves and releases no longer reach that control.
  virtual void ReleaseMouseCapture() = 0;
};
