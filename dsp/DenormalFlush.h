#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define VQ_HAVE_MXCSR 1
#endif

// Flush-to-zero and denormals-are-zero on the calling thread for the lifetime of this object; the
// caller's mode is restored afterwards, so the host's own code never sees it. A filter whose input
// has fallen silent decays towards zero through the subnormal numbers, which the processor
// computes many times more slowly than normal ones: a silent tail would cost more than loud
// programme. Results in the normal range are not affected; only values below 2.2e-308 become 0.
//
// Reading and writing the control register are plain instructions (no system call).
class ScopedDenormalFlush
{
public:
#if VQ_HAVE_MXCSR
  ScopedDenormalFlush() : mSavedMode(_mm_getcsr()) { _mm_setcsr(mSavedMode | kFlushToZero | kDenormalsAreZero); }
  ~ScopedDenormalFlush() { _mm_setcsr(mSavedMode); }
#else
  ScopedDenormalFlush() = default;
#endif

  ScopedDenormalFlush(const ScopedDenormalFlush&) = delete;
  ScopedDenormalFlush& operator=(const ScopedDenormalFlush&) = delete;

#if VQ_HAVE_MXCSR
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;

private:
  unsigned mSavedMode;
#endif
};
