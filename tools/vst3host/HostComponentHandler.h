/*
 * Records each component-handler call from the plug-in as one line of text, in call order, so
 * tests can compare what a plug-in reported during edits and restarts. ClearCalls empties the
 * record between steps. Every call answers kResultOk, and reference counting comes from
 * HostObject.
 */
#pragma once

#include "framework/formats/vst3/Vst3Controller.h"
#include "tools/vst3host/HostObject.h"

#include <string>
#include <vector>

// The host's component handler: records what the plug-in tells it, in order, as text
// ("begin 3", "perform 3 0.5", "end 3", "restart 4").
class HostComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
  const std::vector<std::string>& Calls() const { return mCalls; }
  void ClearCalls() { mCalls.clear(); }

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    return Answer(iid, Steinberg::Vst::kIComponentHandlerIid, obj);
  }
  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override
  {
    mCalls.push_back("begin " + std::to_string(id));
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override
  {
    // std::to_string prints a double with six decimals, so 0.5 is recorded as "perform 3
    // 0.500000". Values closer together than a millionth are recorded alike.
    mCalls.push_back("perform " + std::to_string(id) + " " + std::to_string(value));
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override
  {
    mCalls.push_back("end " + std::to_string(id));
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override
  {
    // The flags are recorded as one decimal number, not split into named bits.
    mCalls.push_back("restart " + std::to_string(flags));
    return Steinberg::kResultOk;
  }

private:
  std::vector<std::string> mCalls;
};
