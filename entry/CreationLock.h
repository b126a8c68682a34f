#pragma once

// The module's creation lock: one process-wide, re-entrant lock held only while a plug-in object
// is allocated and constructed, because hosts may create instances from several threads at once.
// Re-entrant, so a constructor that comes back into the entry on the same thread cannot deadlock.
// Created on first use by a thread-safe one-time initialisation and destroyed by an exit handler
// when the module unloads. Each module compiles this source in and so has a lock of its own.
//
// Holding a CreationLockScope holds the lock; every way out of its scope, a throwing construction
// included, releases it.
class CreationLockScope
{
public:
  CreationLockScope();
  ~CreationLockScope();

  CreationLockScope(const CreationLockScope&) = delete;
  CreationLockScope& operator=(const CreationLockScope&) = delete;
};
