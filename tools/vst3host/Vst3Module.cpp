/*
 * Loads a VST3 binary and gets its factory. Load resolves a bundle folder to its binary, checks
 * that GetPluginFactory is exported, runs the platform's load hook, then takes the factory and,
 * when offered, its IPluginFactory3 interface. The destructor releases both interfaces and runs
 * the exit hook only if the load hook succeeded; the library member unloads after that. UidText
 * and FieldText turn raw factory fields into text.
 */
#include "tools/vst3host/Vst3Module.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace Steinberg;

namespace
{
using GetFactoryProc = IPluginFactory*(PLUGIN_API*)();
using InitDllProc = bool (*)();
using ModuleEntryProc = bool (*)(void*);
using ModuleExitProc = bool (*)();
} // namespace

std::string Vst3Module::BinaryPath(const std::string& path)
{
  namespace fs = std::filesystem;
  std::error_code ec;
  // A file, or a path that cannot be inspected (ec set), is taken as the binary itself.
  if (!fs::is_directory(path, ec))
    return path;
  const fs::path bundle(path);
  // For a folder "Synth.vst3" the stem is "Synth", giving
  // Synth.vst3/Contents/x86_64-win/Synth.vst3 on Windows.
  const std::string stem = bundle.stem().string();
#if defined(_WIN32)
  return (bundle / "Contents" / "x86_64-win" / (stem + ".vst3")).string();
#else
  return (bundle / "Contents" / "x86_64-linux" / (stem + ".so")).string();
#endif
}

bool Vst3Module::CallLoadHook(ModuleLibrary& library)
{
#if defined(_WIN32)
  auto initDll = reinterpret_cast<InitDllProc>(library.FindSymbol("InitDll"));
  // A module without InitDll counts as loaded, while on Linux a missing ModuleEntry is a failure.
  return !initDll || initDll();
#else
  auto moduleEntry = reinterpret_cast<ModuleEntryProc>(library.FindSymbol("ModuleEntry"));
  return moduleEntry && moduleEntry(library.NativeHandle());
#endif
}

bool Vst3Module::CallExitHook(ModuleLibrary& library)
{
#if defined(_WIN32)
  auto exitDll = reinterpret_cast<ModuleExitProc>(library.FindSymbol("ExitDll"));
#else
  auto exitDll = reinterpret_cast<ModuleExitProc>(library.FindSymbol("ModuleExit"));
#endif
  // A missing exit hook counts as success.
  return !exitDll || exitDll();
}

IPluginFactory* Vst3Module::CallGetPluginFactory(ModuleLibrary& library)
{
  auto getFactory = reinterpret_cast<GetFactoryProc>(library.FindSymbol("GetPluginFactory"));
  return getFactory ? getFactory() : nullptr;
}

std::unique_ptr<Vst3Module> Vst3Module::Load(const std::string& path, std::string& error)
{
  std::unique_ptr<Vst3Module> module(new Vst3Module);
  module->mLibrary = ModuleLibrary::Load(BinaryPath(path), error);
  if (!module->mLibrary)
    return nullptr;
  if (!module->mLibrary->FindSymbol("GetPluginFactory"))
  {
    error = path + " does not export GetPluginFactory";
    return nullptr;
  }
  if (!CallLoadHook(*module->mLibrary))
  {
    error = path + ": the module's load hook failed";
    return nullptr;
  }
  // Set only after the load hook succeeded, so a module dropped past this point still has its exit
  // hook called by the destructor.
  module->mEntered = true;
  module->mFactory = CallGetPluginFactory(*module->mLibrary);
  if (!module->mFactory)
  {
    error = path + ": GetPluginFactory gave no factory";
    return nullptr;
  }
  void* factory3 = nullptr;
  if (module->mFactory->queryInterface(kIPluginFactory3Iid.data(), &factory3) == kResultOk)
    module->mFactory3 = static_cast<IPluginFactory3*>(factory3);
  return module;
}

Vst3Module::~Vst3Module()
{
  if (mFactory3)
    mFactory3->release();
  if (mFactory)
    mFactory->release();
  if (mEntered)
    CallExitHook(*mLibrary);
}

std::string UidText(const char* bytes16)
{
  // The bytes back to the four words, then the words in hex.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes16);
  std::uint32_t words[4];
  const auto bigEndian = [b](int pos) {
    return static_cast<std::uint32_t>(b[pos]) << 24 | static_cast<std::uint32_t>(b[pos + 1]) << 16 |
           static_cast<std::uint32_t>(b[pos + 2]) << 8 | b[pos + 3];
  };
  // With kComUidLayout set, the first word's bytes are read lowest first, and the second word is
  // two 16-bit halves, each lowest byte first: bytes 01 02 03 04 give 04030201, and 05 06 07 08
  // give 06050807.
  if (kComUidLayout)
  {
    words[0] = static_cast<std::uint32_t>(b[3]) << 24 | static_cast<std::uint32_t>(b[2]) << 16 |
               static_cast<std::uint32_t>(b[1]) << 8 | b[0];
    words[1] = static_cast<std::uint32_t>(b[5]) << 24 | static_cast<std::uint32_t>(b[4]) << 16 |
               static_cast<std::uint32_t>(b[7]) << 8 | b[6];
  }
  else
  {
    words[0] = bigEndian(0);
    words[1] = bigEndian(4);
  }
  words[2] = bigEndian(8);
  words[3] = bigEndian(12);
  char text[33];
  std::snprintf(text, sizeof(text), "%08X%08X%08X%08X", static_cast<unsigned>(words[0]), static_cast<unsigned>(words[1]),
                static_cast<unsigned>(words[2]), static_cast<unsigned>(words[3]));
  return text;
}

std::string FieldText(const char* field, std::size_t size)
{
  const void* terminator = std::memchr(field, '\0', size);
  // Stops at the first NUL, or takes all size bytes when there is none.
  return std::string(field, terminator ? static_cast<const char*>(terminator) : field + size);
}
