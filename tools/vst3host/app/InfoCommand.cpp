/*
 * Prints what a host sees of a plug-in module: the factory's vendor fields, each class the factory
 * lists, and then, from one instance made by PluginInstance::Create, its audio and event buses,
 * latency and tail, and every parameter with its current value and text. RunInfo fixes this order
 * and the helpers only print. The instance is created after the class listing, so a module whose
 * instance cannot be made still prints its factory and classes before the error.
 */
#include "framework/formats/vst3/Vst3Text.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Vst3Module.h"
#include "tools/vst3host/app/Commands.h"

#include <cstdio>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Uses the extended class info only when the module offers the third factory interface and that
// call returns kResultOk for this index. Otherwise it falls back to the plain class info, which
// has no sub-categories, versions or flags, so only the first line is printed.
void PrintClass(Vst3Module& module, int32 index)
{
  PClassInfo2 info{};
  if (!module.Factory3() || module.Factory3()->getClassInfo2(index, &info) != kResultOk)
  {
    PClassInfo plain{};
    module.Factory().getClassInfo(index, &plain);
    std::printf("class %d     %s \"%s\" (%s)\n", index, UidText(plain.cid).c_str(),
                FieldText(plain.name, sizeof(plain.name)).c_str(), FieldText(plain.category, sizeof(plain.category)).c_str());
    return;
  }
  std::printf("class %d     %s \"%s\" (%s)\n", index, UidText(info.cid).c_str(), FieldText(info.name, sizeof(info.name)).c_str(),
              FieldText(info.category, sizeof(info.category)).c_str());
  std::printf("            sub-categories \"%s\", version %s, %s, cardinality 0x%X, flags %u\n",
              FieldText(info.subCategories, sizeof(info.subCategories)).c_str(),
              FieldText(info.version, sizeof(info.version)).c_str(), FieldText(info.sdkVersion, sizeof(info.sdkVersion)).c_str(),
              static_cast<unsigned>(info.cardinality), static_cast<unsigned>(info.classFlags));
}

// Lists audio buses of both directions by index. A bus whose info query fails is skipped, so
// printed indices can have gaps. Event buses are only counted.
void PrintBuses(PluginInstance& plugin)
{
  for (BusDirection dir : {kInput, kOutput})
  {
    const int32 count = plugin.Component().getBusCount(kAudio, dir);
    for (int32 i = 0; i < count; ++i)
    {
      BusInfo bus{};
      if (plugin.Component().getBusInfo(kAudio, dir, i, bus) != kResultOk)
        continue;
      std::printf("bus         audio %s %d \"%s\", %d channel(s)%s\n", dir == kInput ? "input" : "output", i,
                  Utf16ToUtf8(bus.name, 128).c_str(), bus.channelCount, bus.busType == kMain ? ", main" : "");
    }
  }
  std::printf("event buses %d in, %d out\n", plugin.Component().getBusCount(kEvent, kInput),
              plugin.Component().getBusCount(kEvent, kOutput));
}

// Walks parameters by index. ParamInfo gives each index an info record, and that record's id is
// what the current normalized value and its text are read with. An index whose info cannot be read
// is skipped but still counts toward the printed total.
void PrintParameters(PluginInstance& plugin)
{
  const int count = plugin.ParamCount();
  std::printf("parameters  %d\n", count);
  for (int i = 0; i < count; ++i)
  {
    ParameterInfo info{};
    if (!plugin.ParamInfo(i, info))
      continue;
    const double value = plugin.Controller().getParamNormalized(info.id);
    std::printf("  %2u %-16s %-4s steps %d, default %.6f, now %.6f = \"%s\"%s\n", static_cast<unsigned>(info.id),
                Utf16ToUtf8(info.title, 128).c_str(), Utf16ToUtf8(info.units, 128).c_str(), info.stepCount,
                info.defaultNormalizedValue, value, plugin.ParamText(info.id, value).c_str(),
                info.flags & ParameterInfo::kCanAutomate ? ", automatable" : "");
  }
}
} // namespace

int RunInfo(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  // Both option lists are empty, so info takes nothing but its single module argument.
  if (!line.Parse(args, {}, {}, error))
    return Fail(error);
  if (line.Positional().size() != 1)
    return Fail("info takes a module");
  const std::unique_ptr<Vst3Module> module = Vst3Module::Load(line.Positional()[0], error);
  if (!module)
    return Fail(error);

  // Zero-initialized, so a failing getFactoryInfo leaves zeroed fields rather than indeterminate
  // bytes to print.
  PFactoryInfo factoryInfo{};
  module->Factory().getFactoryInfo(&factoryInfo);
  std::printf("module      %s\n", module->Path().c_str());
  std::printf("factory     vendor \"%s\", url \"%s\", e-mail \"%s\", flags %d\n",
              FieldText(factoryInfo.vendor, sizeof(factoryInfo.vendor)).c_str(),
              FieldText(factoryInfo.url, sizeof(factoryInfo.url)).c_str(),
              FieldText(factoryInfo.email, sizeof(factoryInfo.email)).c_str(), factoryInfo.flags);
  const int32 nClasses = module->Factory().countClasses();
  std::printf("classes     %d\n", nClasses);
  for (int32 i = 0; i < nClasses; ++i)
    PrintClass(*module, i);

  const std::unique_ptr<PluginInstance> plugin = PluginInstance::Create(module->Factory(), error);
  if (!plugin)
    return Fail(error);
  PrintBuses(*plugin);
  std::printf("latency     %u, tail %u\n", plugin->Processor().getLatencySamples(), plugin->Processor().getTailSamples());
  PrintParameters(*plugin);
  return 0;
}
