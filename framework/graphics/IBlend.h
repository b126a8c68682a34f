#pragma once

#include <algorithm>
#include <cmath>

// How drawn pixels combine with what is already there. Default paints the source over the
// destination; Clobber replaces the destination; the others are the usual Porter-Duff operators
// and additive mixing.
enum class EBlend
{
  Default,
  Clobber,
  SourceIn,
  SourceOut,
  SourceAtop,
  DestOver,
  DestIn,
  DestOut,
  DestAtop,
  Add,
  XOR
};

// A blend method with a weight (0..1) that scales the opacity of everything drawn with it.
// Drawing operations take a pointer: null means the default method at full weight.
struct IBlend
{
  EBlend mMethod = EBlend::Default;
  float mWeight = 1.f;

  constexpr IBlend() = default;
  constexpr IBlend(EBlend method, float weight = 1.f) : mMethod(method), mWeight(weight) {}

  constexpr bool operator==(const IBlend& other) const
  {
    return mMethod == other.mMethod && mWeight == other.mWeight;
  }
  constexpr bool operator!=(const IBlend& other) const { return !(*this == other); }
};

// The weight a blend pointer stands for, clamped to 0..1 (1 for none, 0 for a NaN weight).
inline float BlendWeight(const IBlend* pBlend)
{
  if (!pBlend)
    return 1.f;
  return std::isnan(pBlend->mWeight) ? 0.f : std::clamp(pBlend->mWeight, 0.f, 1.f);
}

inline EBlend BlendMethod(const IBlend* pBlend) { return pBlend ? pBlend->mMethod : EBlend::Default; }
