/*
 * Loads a plug-in module and resolves its exports, with LoadLibraryA, GetProcAddress and
 * FreeLibrary on Windows and dlopen, dlsym and dlclose elsewhere. Load hands the handle to a
 * private constructor, so each ModuleLibrary owns one loaded module and unloads it in its
 * destructor. FindEntry casts a found symbol to VstEntryProc, preferring VSTPluginMain over main.
 */
#include "tools/vst2host/ModuleLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

std::unique_ptr<ModuleLibrary> ModuleLibrary::Load(const std::string& path, std::string& error)
{
#if defined(_WIN32)
  // The path goes to the ANSI loader, and the numeric Windows error is kept in the message.
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle)
  {
    error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return std::unique_ptr<ModuleLibrary>(new ModuleLibrary(reinterpret_cast<void*>(handle), path));
#else
  // Local binding, as hosts load plug-ins: the module's symbols never mix with another's.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
  {
    // dlerror may return null, hence the fallback text.
    const char* reason = dlerror();
    error = "cannot load " + path + ": " + (reason ? reason : "unknown error");
    return nullptr;
  }
  return std::unique_ptr<ModuleLibrary>(new ModuleLibrary(handle, path));
#endif
}

ModuleLibrary::~ModuleLibrary()
{
#if defined(_WIN32)
  // Unloading runs whenever the object goes, so any effect from this module must already be
  // closed.
  FreeLibrary(reinterpret_cast<HMODULE>(mHandle));
#else
  dlclose(mHandle);
#endif
}

void* ModuleLibrary::FindSymbol(const char* name) const
{
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(mHandle), name));
#else
  return dlsym(mHandle, name);
#endif
}

VstEntryProc ModuleLibrary::FindEntry(const char* name) const
{
  return reinterpret_cast<VstEntryProc>(FindSymbol(name));
}

VstEntryProc ModuleLibrary::FindEntry() const
{
  // VSTPluginMain is tried first, and main only when it is absent; null when neither exists.
  if (VstEntryProc entry = FindEntry("VSTPluginMain"))
    return entry;
  return FindEntry("main");
}
