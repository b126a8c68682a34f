#pragma once

#include "dsp/FirstOrderFilter.h"

// Left and right in one two-lane SSE2 vector (baseline x86-64). Each lane meets exactly the
// scalar operations in the same order, so a stage run on lanes gives the bits of its scalar form.
typedef double StereoLanes __attribute__((vector_size(16)));

inline StereoLanes LoadFrame(const double* frame)
{
  return StereoLanes{frame[0], frame[1]};
}

inline void StoreFrame(double* frame, StereoLanes x)
{
  frame[0] = x[0];
  frame[1] = x[1];
}

// FirstOrderFilter::Process on lanes, one frame per Step, with the state in locals while a loop
// runs: y = c0 * (x + offset) + c1 * x1 + c2 * y1.
struct StereoFirstOrder
{
  explicit StereoFirstOrder(const FirstOrderFilter& f)
    : c0{f.c0, f.c0}, c1{f.c1, f.c1}, c2{f.c2, f.c2}, x1{f.x1[0], f.x1[1]}, y1{f.y1[0], f.y1[1]}
  {
  }

  StereoLanes Step(StereoLanes in)
  {
    const StereoLanes offset = {FirstOrderFilter::kDenormalOffset, FirstOrderFilter::kDenormalOffset};
    const StereoLanes x = in + offset;
    const StereoLanes y = c0 * x + c1 * x1 + c2 * y1;
    x1 = x;
    y1 = y;
    return y;
  }

  // Writes the state back and, as Process does at the end of a call, clears a non-finite one.
  void StoreInto(FirstOrderFilter& f) const
  {
    f.x1[0] = x1[0];
    f.x1[1] = x1[1];
    f.y1[0] = y1[0];
    f.y1[1] = y1[1];
    f.ClearStateIfNotFinite();
  }

  StereoLanes c0, c1, c2, x1, y1;
};
