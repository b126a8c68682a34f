// Entry points of the VST3 module: the module's load hooks (DllMain and InitDll on Windows,
// ModuleEntry and ModuleExit on Linux), GetPluginFactory with the factory and class records, and
// CreateInstance, which builds one plug-in instance per call under the module's creation lock.

#include "entry/CreationLock.h"
#include "entry/vst3/VST3ClassRecords.h"
#include "framework/core/InstanceInfo.h"
#include "framework/formats/vst3/CPluginFactory.h"

#include <mutex>

#if defined(_WIN32)
#include "entry/ModuleHandle.h"
#include <windows.h>
#define VQ_EXPORT extern "C" __declspec(dllexport)
#else
#define VQ_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

using namespace Steinberg;

#if defined(_WIN32)
HINSTANCE gModuleHandle = nullptr;
#endif

namespace
{
#if defined(_WIN32)
// What the loader handed DllMain; InitDll makes it the module handle the editor reads.
HINSTANCE gLoadedModuleHandle = nullptr;
#endif

// The module's one factory while any host holds it. Hosts may ask for it from several threads at
// once, so it is tested, created and cleared under gFactoryMutex.
std::mutex gFactoryMutex;
CPluginFactory* gPluginFactory = nullptr;

// The last reference to the factory has gone: a later GetPluginFactory makes a new one. Another
// thread may already have replaced it, which must stay.
void ForgetFactory(CPluginFactory* factory)
{
  const std::lock_guard<std::mutex> lock(gFactoryMutex);
  if (gPluginFactory == factory)
    gPluginFactory = nullptr;
}
} // namespace

// The create function of the one class. Returns the new object's audio-processor interface with
// the creation reference, or null. No exception leaves it: hosts call through a C interface, and
// an exception unwinding into one ends the host.
FUnknown* CreateInstance(void* context)
{
  try
  {
    EntryPlugin* plugin = nullptr;
    {
      const CreationLockScope lock;
      plugin = new EntryPlugin(InstanceInfo{});
    }
    return plugin->AudioProcessor();
  }
  catch (...)
  {
    return nullptr;
  }
}

VQ_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
  const std::lock_guard<std::mutex> lock(gFactoryMutex);
  // A factory whose last reference is going is no longer handed out.
  if (gPluginFactory && gPluginFactory->TryAddRef())
    return gPluginFactory;

  try
  {
    auto* factory = new CPluginFactory(FactoryInfo(), &ForgetFactory);
    gPluginFactory = factory;
    // A class that cannot be listed leaves a factory that lists and creates nothing.
    factory->registerClass(InitClassInfo(ClassId()), &CreateInstance);
    return factory;
  }
  catch (...)
  {
    return nullptr;
  }
}

VQ_EXPORT bool InitDll()
{
#if defined(_WIN32)
  gModuleHandle = gLoadedModuleHandle;
#endif
  return true;
}

VQ_EXPORT bool ExitDll()
{
  return true;
}

#if defined(_WIN32)
// The loader passes the same module handle with every reason code.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  gLoadedModuleHandle = instance;
  return TRUE;
}
#else
// Linux hosts require these two and call them after loading and before unloading; the module needs
// nothing from the handle.
VQ_EXPORT bool ModuleEntry(void* sharedLibraryHandle)
{
  return true;
}

VQ_EXPORT bool ModuleExit()
{
  return true;
}
#endif
