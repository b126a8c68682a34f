#pragma once

#include "framework/formats/vst3/Vst3Factory.h"
#include "tools/vst2host/ModuleLibrary.h"

#include <memory>
#include <string>

// One loaded VST3 module, loaded as hosts load it: the binary (from a bundle folder, the
// platform's binary inside it), the platform's load hook (InitDll on Windows, ModuleEntry on
// Linux), then GetPluginFactory. Going, it releases the factory, calls the exit hook and unloads.
class Vst3Module
{
public:
  // Null, with a reason in error, when the module cannot be loaded or gives no factory.
  static std::unique_ptr<Vst3Module> Load(const std::string& path, std::string& error);
  ~Vst3Module();

  Vst3Module(const Vst3Module&) = delete;
  Vst3Module& operator=(const Vst3Module&) = delete;

  // The binary inside a bundle folder, or path itself when it is a file.
  static std::string BinaryPath(const std::string& path);
  // The module's load hook and factory entry, as a host calls them on a loaded library.
  static bool CallLoadHook(ModuleLibrary& library);
  static bool CallExitHook(ModuleLibrary& library);
  static Steinberg::IPluginFactory* CallGetPluginFactory(ModuleLibrary& library);

  Steinberg::IPluginFactory& Factory() { return *mFactory; }
  // The factory's newest interface, or null (held by the module).
  Steinberg::IPluginFactory3* Factory3() { return mFactory3; }
  const std::string& Path() const { return mLibrary->Path(); }

private:
  Vst3Module() = default;

  std::unique_ptr<ModuleLibrary> mLibrary;
  Steinberg::IPluginFactory* mFactory = nullptr;
  Steinberg::IPluginFactory3* mFactory3 = nullptr;
  bool mEntered = false;
};

// The 32-digit text form hosts show for a class ID, the same on every platform.
std::string UidText(const char* bytes16);
// The text of a char8 field, never reading past it.
std::string FieldText(const char* field, std::size_t size);
