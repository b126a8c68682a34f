#pragma once

#include "framework/formats/vst3/Vst3Controller.h"
#include "framework/formats/vst3/Vst3Factory.h"
#include "framework/formats/vst3/Vst3Processor.h"
#include "tools/vst3host/HostComponentHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How the host runs a plug-in: rate, largest block, sample size and the channels of its one input
// and one output bus (1 or 2).
struct Vst3ProcessSetup
{
  double sampleRate = 44100.0;
  int maxBlockFrames = 512;
  bool doublePrecision = false;
  int channels = 2;
};

// One plug-in instance created and driven through the factory as a host does: createInstance with
// the component's interface, initialize, the controller found on the component and initialised as
// well (as some hosts always do), a component handler; on destruction processing stops, the
// controller and the component are terminated and every reference is released.
//
// The calls are the host's UI-thread calls, except Process, which is the audio thread's.
class PluginInstance
{
public:
  // The first "Audio Module Class" of the factory, or the class with the given 16-byte ID. Null,
  // with a reason in error, when none can be made.
  static std::unique_ptr<PluginInstance> Create(Steinberg::IPluginFactory& factory, std::string& error,
                                                const char* classId = nullptr);
  ~PluginInstance();

  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  Steinberg::Vst::IComponent& Component() { return *mComponent; }
  Steinberg::Vst::IAudioProcessor& Processor() { return *mProcessor; }
  Steinberg::Vst::IEditController& Controller() { return *mController; }
  HostComponentHandler& Handler() { return mHandler; }

  // Bus arrangement, processing set-up, bus activation, activation and processing on. False, with
  // a reason, when the plug-in refuses a step.
  bool Prepare(const Vst3ProcessSetup& setup, std::string& error);
  // Processing off and deactivation.
  void Stop();
  const Vst3ProcessSetup& Setup() const { return mSetup; }

  // One block of the prepared precision with as many channels as prepared; changes may be null.
  Steinberg::tresult Process(float** inputs, float** outputs, int nFrames,
                             Steinberg::Vst::IParameterChanges* changes = nullptr);
  Steinberg::tresult Process(double** inputs, double** outputs, int nFrames,
                             Steinberg::Vst::IParameterChanges* changes = nullptr);

  // The component's state; empty when it gives none.
  std::vector<std::uint8_t> GetState();
  // A preset load as hosts do it: the component's setState, then the controller's
  // setComponentState. The component's answer.
  Steinberg::tresult SetState(const std::vector<std::uint8_t>& bytes);

  int ParamCount() { return mController->getParameterCount(); }
  // The parameter's info; false when the plug-in gives none.
  bool ParamInfo(int index, Steinberg::Vst::ParameterInfo& info);
  std::string ParamTitle(int index);
  std::string ParamUnits(int index);
  // The display text of a normalised value.
  std::string ParamText(Steinberg::Vst::ParamID id, double normalized);

private:
  PluginInstance() = default;
  template <typename Sample>
  Steinberg::tresult ProcessBlock(Sample** inputs, Sample** outputs, int nFrames,
                                  Steinberg::Vst::IParameterChanges* changes);

  Steinberg::Vst::IComponent* mComponent = nullptr;
  Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
  Steinberg::Vst::IEditController* mController = nullptr;
  HostComponentHandler mHandler;
  Vst3ProcessSetup mSetup;
  bool mActive = false;
};
