#pragma once

#include "framework/core/IPluginBase.h"
#include "framework/core/IdleTimer.h"

// What every format wrapper adds to the plug-in base: telling the host about parameter changes
// made in the editor, and the idle tick that drives the plug-in's OnIdle. The wrappers implement
// the host side of each notification.
class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config) : IPluginBase(config), mIdleTimer([this] { OnIdleTick(); }) {}

  // A control's gesture: the host records it as automation.
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override { BeginInformHostOfParamChange(paramIdx); }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override { EndInformHostOfParamChange(paramIdx); }

  // Called every 20 ms on the main thread by the idle timer.
  void OnIdleTick() { OnIdle(); }
  // The idle timer: the format wrapper and the editor window pump it from the UI thread's event
  // sources; it ticks OnIdle at most every 20 ms.
  bool PumpIdleTimer() { return mIdleTimer.Pump(); }
  void OnEditorTimer() override { PumpIdleTimer(); }
  IdleTimer& GetIdleTimer() { return mIdleTimer; }

private:
  IdleTimer mIdleTimer;

protected:
  virtual void BeginInformHostOfParamChange(int paramIdx) {}
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) {}
  virtual void EndInformHostOfParamChange(int paramIdx) {}
};
