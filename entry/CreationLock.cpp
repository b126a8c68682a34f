#include "entry/CreationLock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <mutex>
#endif

namespace
{
#if defined(_WIN32)
// A critical section: re-entrant for the thread that holds it.
class ReentrantLock
{
public:
  ReentrantLock() { InitializeCriticalSection(&mSection); }
  ~ReentrantLock() { DeleteCriticalSection(&mSection); }

  ReentrantLock(const ReentrantLock&) = delete;
  ReentrantLock& operator=(const ReentrantLock&) = delete;

  void Lock() { EnterCriticalSection(&mSection); }
  void Unlock() { LeaveCriticalSection(&mSection); }

private:
  CRITICAL_SECTION mSection;
};
#else
class ReentrantLock
{
public:
  void Lock() { mMutex.lock(); }
  void Unlock() { mMutex.unlock(); }

private:
  std::recursive_mutex mMutex;
};
#endif

// A function-local static: constructed once, thread-safely, by the first caller; its destructor is
// registered as an exit handler, which runs when the module unloads (a DLL's or a shared object's
// exit handlers are its own).
ReentrantLock& TheCreationLock()
{
  static ReentrantLock sLock;
  return sLock;
}
} // namespace

CreationLockScope::CreationLockScope()
{
  TheCreationLock().Lock();
}

CreationLockScope::~CreationLockScope()
{
  TheCreationLock().Unlock();
}
