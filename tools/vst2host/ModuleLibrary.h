#pragma once

#include "framework/formats/vst2/VstInterface.h"

#include <memory>
#include <string>

// The entry a VST 2.4 module exports: takes the host callback, returns the new effect or null.
using VstEntryProc = AEffect* (*)(audioMasterCallback);

// One loaded plug-in module (a Windows DLL or a Linux shared object), loaded as a host loads it and
// unloaded when this object goes. Effects created from it must be closed before that.
class ModuleLibrary
{
public:
  // Null, with a reason in error, when the file cannot be loaded.
  static std::unique_ptr<ModuleLibrary> Load(const std::string& path, std::string& error);
  ~ModuleLibrary();

  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // The address of an exported symbol, or null.
  void* FindSymbol(const char* name) const;
  // The entry hosts call: VSTPluginMain, or the legacy main when only that is exported.
  VstEntryProc FindEntry() const;
  VstEntryProc FindEntry(const char* name) const;

  void* NativeHandle() const { return mHandle; }
  const std::string& Path() const { return mPath; }

private:
  ModuleLibrary(void* handle, std::string path) : mHandle(handle), mPath(std::move(path)) {}

  void* mHandle;
  std::string mPath;
};
