#pragma once

#include "dsp/ChannelStrip.h"
#include "framework/core/IByteChunk.h"
#include "framework/core/InstanceInfo.h"
#include "framework/core/WDL_String.h"
#include "model/PluginTags.h"

class IControl;
class IGraphics;
class IPopupMenu;

// The format wrapper this build derives from; each plug-in library defines exactly one.
#if defined(VQ_API_VST2)
#include "framework/formats/vst2/IPlugVST2.h"
using VardelQ5870Base = IPlugVST2;
#elif defined(VQ_API_VST3)
#include "framework/formats/vst3/IPlugVST3.h"
using VardelQ5870Base = IPlugVST3;
#elif defined(VQ_API_AAX)
#include "framework/formats/aax/IPlugAAX.h"
using VardelQ5870Base = IPlugAAX;
#else
#error "VardelQ5870 needs a format wrapper: build it with VQ_API_VST2, VQ_API_VST3 or VQ_API_AAX defined"
#endif

// The bass channel-strip plug-in: binds the engine to the framework through its parameters,
// presets, state document and editor messages.
//
// Threads: ProcessBlock on the audio thread; OnReset on the thread that (re)initialises
// processing; OnParamChange on whichever thread delivers a change; OnMessage, state and presets
// on the UI or host thread. No lock: the engine's settings are single relaxed atomics.
class VardelQ5870 : public VardelQ5870Base
{
public:
  explicit VardelQ5870(const InstanceInfo& info);
  ~VardelQ5870() override;

  using VardelQ5870Base::OnParamChange;
  void OnParamChange(int paramIdx) override;
  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* data) override;
  bool SerializeState(IByteChunk& chunk) const override;
  int UnserializeState(const IByteChunk& chunk, int startPos) override;

  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
  void OnReset() override;

  // The editor, all on the UI thread.
  void OnUIOpen() override;
  // Feeds the meters and the threshold knob of an open editor from the engine.
  void OnIdle() override;
  // The make-graphics function: a new graphics context of 800 x 600 at 60 frames per second and
  // scale 1, owned by the caller (Linux: drawn with cairo in an X11 window; macOS: the macOS view,
  // told the bundle identifier and the shared-resources subpath by which it finds the fonts).
  IGraphics* CreateEditorGraphics();
  // The layout function.
  void BuildLayout(IGraphics* pGraphics);
  // The actions of the LOAD, SAVE and about buttons, and the LOAD menu's choice (pCaller: the
  // LOAD button).
  void LoadButtonAction(IControl* pCaller);
  void PresetMenuCompletion(IPopupMenu* pMenu, IControl* pCaller);
  void SaveButtonAction(IControl* pCaller);
  void AboutButtonAction(IControl* pCaller);

  // The engine, for its meter values (UI thread) and for tests.
  const ChannelStrip& GetEngine() const { return mEngine; }
  // The path of the last preset file loaded or saved.
  const WDL_String& GetLastPresetPath() const { return mLastPresetPath; }
  // The editor scale carried through the state document.
  float GetStateScale() const { return mStateScale; }

  // Most channels that ProcessBlock hands the engine.
  const int mMaxChannels = 2;

private:
  // Installs the make-graphics and layout functions.
  void InstallEditorFunctions();

  // Declared last so that the engine is built after everything else and destroyed first.
  float mStateScale = 1.0f;
  WDL_String mLastPresetPath{128};
  ChannelStrip mEngine;
};
