#include "framework/graphics/mac/IGraphicsMac.h"

#include "framework/graphics/mac/MacFontLookup.h"
#include "framework/graphics/recording/RecordingBackend.h"

IGraphicsMac::IGraphicsMac(IEditorDelegate& delegate, int width, int height, int fps, float scale)
  : IGraphics(std::make_unique<RecordingBackend>(), width, height, fps, scale)
  , mConstructionArgs{&delegate, width, height, fps, scale}
{
  SetDelegate(&delegate);
}

std::string IGraphicsMac::LocateFontFile(const std::string& fileName) const
{
  // With no bundleResourcePath function set, the bundle step is skipped by passing an empty path.
  const std::string bundleResourcePath = mPlaces.bundleResourcePath ? mPlaces.bundleResourcePath(GetBundleID()) : "";
  return FindMacFontFile(fileName, bundleResourcePath, mPlaces.homeFolder, GetSharedResourcesSubPath());
}
