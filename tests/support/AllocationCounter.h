#pragma once

// Counts heap allocations in a test program. Linking AllocationCounter.cpp replaces the global
// operator new and delete (and, with glibc outside the sanitizers, the malloc family) with counting
// versions, so a test can prove that a stretch of code allocates nothing. The count covers every
// thread while a counter lives.

// Starts counting at construction and stops at End or destruction. One at a time.
class AllocationCounter
{
public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Stops counting and returns the allocations seen since construction.
  long End();
};

// Whether the C allocation functions (malloc, calloc, realloc, aligned forms) are counted too; the
// sanitizers and the Windows runtime keep their own.
bool CountsCAllocations();
