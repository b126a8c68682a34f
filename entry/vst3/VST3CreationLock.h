#pragma once

// The module's creation lock: one process-wide, re-entrant lock held only while a plug-in object
// is allocated and constructed, so that hosts may create instances from several threads at once.
// Created on first use by a thread-safe one-time initialisation; deleted by an exit handler when
// the module unloads. The scope releases it on every path, a throwing construction included.
class VST3CreationLockScope
{
public:
  VST3CreationLockScope();
  ~VST3CreationLockScope();

  VST3CreationLockScope(const VST3CreationLockScope&) = delete;
  VST3CreationLockScope& operator=(const VST3CreationLockScope&) = delete;
};
