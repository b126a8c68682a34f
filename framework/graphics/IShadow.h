#pragma once

#include "framework/graphics/IPattern.h"

// A drop shadow for a layer: the layer's shape (its alpha) blurred by mBlurSize pixels, painted with
// mPattern at mOpacity and moved by (mXOffset, mYOffset); the layer's own content is drawn over it
// when mDrawForeground is set, else only the shadow remains.
struct IShadow
{
  IPattern mPattern;
  float mBlurSize = 0.f;
  float mXOffset = 0.f;
  float mYOffset = 0.f;
  float mOpacity = 1.f;
  bool mDrawForeground = true;

  IShadow() = default;
  IShadow(const IPattern& pattern, float blurSize, float xOffset, float yOffset, float opacity,
          bool drawForeground = true)
    : mPattern(pattern), mBlurSize(blurSize), mXOffset(xOffset), mYOffset(yOffset), mOpacity(opacity),
      mDrawForeground(drawForeground)
  {
  }

  bool operator==(const IShadow& other) const
  {
    return mPattern == other.mPattern && mBlurSize == other.mBlurSize && mXOffset == other.mXOffset &&
           mYOffset == other.mYOffset && mOpacity == other.mOpacity && mDrawForeground == other.mDrawForeground;
  }
};
