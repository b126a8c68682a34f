// The counting replacements of the global allocation functions behind AllocationCounter.

#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Shared by every thread. The counters are plain atomics so that the replaced functions can run
// before main and on any thread.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

// Relaxed order suffices: only the total is read, and only after End has switched counting off.
void Count()
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size)
{
  Count();
  // A zero-byte request still gets a distinct non-null block, since operator new must return one.
  // Failure throws, as the standard requires.
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
  Count();
  const std::size_t align = static_cast<std::size_t>(alignment);
#if defined(_WIN32)
  if (void* p = _aligned_malloc(size ? size : 1, align))
    return p;
#else
  // aligned_alloc wants a size that is a multiple of the alignment. For example, 40 bytes at
  // alignment 32 become (40 + 31) / 32 * 32 = 64, and 0 bytes become 32.
  const std::size_t rounded = ((size ? size : 1) + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded))
    return p;
#endif
  throw std::bad_alloc();
}

// The nothrow aligned forms report failure with null instead of the exception.
void* AllocateAlignedOrNull(std::size_t size, std::align_val_t alignment) noexcept
{
  try
  {
    return AllocateAligned(size, alignment);
  }
  catch (...)
  {
    return nullptr;
  }
}

void FreeAligned(void* p)
{
#if defined(_WIN32)
  // Memory from _aligned_malloc must go back through _aligned_free, which is why the aligned
  // deletes come here and not to std::free.
  _aligned_free(p);
#else
  std::free(p);
#endif
}
} // namespace

AllocationCounter::AllocationCounter()
{
  // The count is zeroed before counting is switched on, so it covers only what follows
  // construction.
  gAllocations.store(0);
  gCounting.store(true);
}

AllocationCounter::~AllocationCounter() { gCounting.store(false); }

long AllocationCounter::End()
{
  // Counting stops before the read. The destructor stops it again in case End is never called.
  gCounting.store(false);
  return gAllocations.load();
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms count directly and return null on failure instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  return AllocateAlignedOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  return AllocateAlignedOrNull(size, alignment);
}
// Only allocations are counted; every delete just releases its block.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }

// With glibc the C allocation functions can be counted too; the sanitizers bring their own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
// These are glibc's internal entry points. The replacements forward to them so that they do not
// call themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size)
{
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
  Count();
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
  Count();
  // aligned_alloc and memalign both go to the glibc memalign entry point.
  return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
  // On failure the error number is returned and *out is left untouched, as posix_memalign does.
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p)
    return 12; // ENOMEM
  *out = p;
  return 0;
}
}

// Tells tests whether the malloc family above is part of the program.
bool CountsCAllocations() { return true; }
#else
bool CountsCAllocations() { return false; }
#endif
