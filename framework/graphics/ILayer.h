#pragma once

#include <memory>

#include "framework/graphics/IRECT.h"

class IControl;

// What a drawing back end keeps for a layer (its offscreen surface).
class ILayerData
{
public:
  virtual ~ILayerData() = default;
};

// An offscreen picture of part of the editor: drawing between IGraphics::StartLayer and
// IGraphics::EndLayer goes into it instead of onto the editor; it can then be given a drop shadow
// and drawn onto the editor. The owner is the control that drew it, if any.
class ILayer
{
public:
  ILayer(IControl* pOwner, const IRECT& bounds, bool cacheable) : mOwner(pOwner), mBounds(bounds), mCacheable(cacheable) {}

  const IRECT& Bounds() const { return mBounds; }
  IControl* Owner() const { return mOwner; }
  bool IsCacheable() const { return mCacheable; }
  // A cacheable layer stays valid, and can be drawn again without redrawing its content, until
  // it is invalidated.
  bool IsValid() const { return mValid; }
  void Invalidate() { mValid = false; }
  void SetValid(bool valid) { mValid = valid; }

  ILayerData* Data() const { return mData.get(); }
  void SetData(std::unique_ptr<ILayerData> data) { mData = std::move(data); }

private:
  IControl* mOwner = nullptr;
  IRECT mBounds;
  bool mCacheable = false;
  bool mValid = true;
  std::unique_ptr<ILayerData> mData;
};

using ILayerPtr = std::unique_ptr<ILayer>;
