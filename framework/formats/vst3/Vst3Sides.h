#pragma once

#include "framework/formats/vst3/Vst3Controller.h"
#include "framework/formats/vst3/Vst3Processor.h"

// IComponent and IEditController both have setState and getState with the same signature; in one
// C++ class a single override would serve both. These two sides give each its own name, so that
// one object can keep the component's state and the controller's apart.

class Vst3ComponentSide : public Steinberg::Vst::IComponent
{
public:
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) final { return SetComponentState(state); }
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) final { return GetComponentState(state); }

protected:
  virtual Steinberg::tresult SetComponentState(Steinberg::IBStream* state) = 0;
  virtual Steinberg::tresult GetComponentState(Steinberg::IBStream* state) = 0;
};

class Vst3ControllerSide : public Steinberg::Vst::IEditController
{
public:
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) final { return SetControllerState(state); }
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) final { return GetControllerState(state); }

protected:
  virtual Steinberg::tresult SetControllerState(Steinberg::IBStream* state) = 0;
  virtual Steinberg::tresult GetControllerState(Steinberg::IBStream* state) = 0;
};
