/*
 * Checks that a plug-in's component state round-trips. One instance optionally loads a state file,
 * its state is taken and pushed into a second fresh instance, and the two are compared by
 * parameter values and by the bytes the copy gives back. The exit code is 0 only when the copy
 * accepts the state and both comparisons are equal. --save writes the state even when they differ.
 */
#include "tools/vst2host/FileBytes.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst3host/Vst3Module.h"
#include "tools/vst3host/Vst3Renderer.h"
#include "tools/vst3host/app/Commands.h"

#include <cstdio>

using namespace Steinberg;

namespace
{
// Treats each index from 0 to ParamCount()-1 directly as a parameter ID, unlike the info listing,
// which looks the IDs up through ParamInfo.
std::vector<double> ParameterValues(PluginInstance& plugin)
{
  std::vector<double> values;
  for (int i = 0; i < plugin.ParamCount(); ++i)
    values.push_back(plugin.Controller().getParamNormalized(static_cast<Vst::ParamID>(i)));
  return values;
}

const char* Verdict(bool ok)
{
  return ok ? "equal" : "DIFFERENT";
}
} // namespace

int RunState(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  if (!line.Parse(args, {"load", "save"}, {}, error))
    return Fail(error);
  if (line.Positional().size() != 1)
    return Fail("state takes a module");
  const std::unique_ptr<Vst3Module> module = Vst3Module::Load(line.Positional()[0], error);
  if (!module)
    return Fail(error);
  const std::unique_ptr<PluginInstance> source = PluginInstance::Create(module->Factory(), error);
  if (!source)
    return Fail(error);

  if (line.Has("load"))
  {
    std::vector<std::uint8_t> loaded;
    if (!ReadStateFile(line.Value("load"), loaded, error))
      return Fail(error);
    if (source->SetState(loaded) != kResultOk)
      return Fail("the plug-in refuses the state in " + line.Value("load"));
    std::printf("loaded %zu bytes of state from %s\n", loaded.size(), line.Value("load").c_str());
  }

  const std::vector<std::uint8_t> state = source->GetState();
  // An empty state is a failure because there would be nothing to restore or compare.
  if (state.empty())
    return Fail("the plug-in gives no state");
  const std::unique_ptr<PluginInstance> copy = PluginInstance::Create(module->Factory(), error);
  if (!copy)
    return Fail(error);
  const tresult result = copy->SetState(state);
  // Compared even when SetState refused, so the report shows both the refusal and what the copy's
  // parameters hold.
  const bool sameParameters = ParameterValues(*copy) == ParameterValues(*source);
  // The copy must give back exactly the bytes it was given.
  const bool sameState = copy->GetState() == state;
  std::printf("component state: %zu bytes; restored into a new instance: %s, parameters %s, state %s\n", state.size(),
              result == kResultOk ? "accepted" : "REFUSED", Verdict(sameParameters), Verdict(sameState));
  if (line.Has("save"))
  {
    if (!WriteFileBytes(line.Value("save"), state, error))
      return Fail(error);
    std::printf("saved to %s\n", line.Value("save").c_str());
  }
  return result == kResultOk && sameParameters && sameState ? 0 : 1;
}
