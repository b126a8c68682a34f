#pragma once

// What the VST3 fuzz target and its seeds share: the plug-in on the VST3 wrapper, set up and
// activated as a host does, and a host's memory stream (the VST3 host harness's own).

#include "plugin/VardelQ5870.h"
#include "tests/fuzz/FuzzReader.h"
#include "tools/vst3host/HostStream.h"

namespace Fuzz {

// The plug-in as the VST3 entry creates it, initialised, set up for 64-bit blocks of kBlockFrames
// at 48 kHz, active and processing; taken down as a host does on destruction.
class Vst3Instance
{
public:
  static constexpr int kBlockFrames = 64;

  Vst3Instance() : mPlugin(new VardelQ5870(InstanceInfo{}))
  {
    Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample64, kBlockFrames, 48000.0};
    if (mPlugin->initialize(nullptr) != Steinberg::kResultOk || mPlugin->setupProcessing(setup) != Steinberg::kResultOk ||
        mPlugin->setActive(1) != Steinberg::kResultOk || mPlugin->setProcessing(1) != Steinberg::kResultOk)
      Fail("VST3 instance not set up");
  }
  ~Vst3Instance()
  {
    mPlugin->setProcessing(0);
    mPlugin->setActive(0);
    mPlugin->terminate();
    mPlugin->release();
  }
  Vst3Instance(const Vst3Instance&) = delete;
  Vst3Instance& operator=(const Vst3Instance&) = delete;

  VardelQ5870& Plugin() { return *mPlugin; }
  Steinberg::Vst::IComponent& Component() { return *mPlugin; }
  Steinberg::Vst::IEditController& Controller() { return *mPlugin; }

private:
  VardelQ5870* mPlugin;
};

} // namespace Fuzz
