#pragma once

#include "framework/graphics/IGraphics.h"

#include <functional>
#include <string>

class IEditorDelegate;

// The places of the system that the macOS editor reads resources from.
struct MacResourcePlaces
{
  // The resource folder of the bundle installed under an identifier; empty when none is. Null:
  // no bundle is installed.
  std::function<std::string(const std::string& bundleID)> bundleResourcePath;
  // The user's home folder; empty: none.
  std::string homeFolder;
};

// A stand-in of the macOS editor view for building and testing the macOS make-graphics function
// where no macOS can be had: it draws nothing (recording back end), keeps what it was constructed
// with, and finds fonts through FindMacFontFile with its bundle identifier, its shared-resources
// subpath and the resource places the test gives it (by default none: no bundle, no home folder).
// Built into no module.
class IGraphicsMac : public IGraphics
{
public:
  struct ConstructionArgs
  {
    IEditorDelegate* delegate;
    int width;
    int height;
    int fps;
    float scale;
  };

  IGraphicsMac(IEditorDelegate& delegate, int width, int height, int fps = 60, float scale = 1.f);

  const ConstructionArgs& GetConstructionArgs() const { return mConstructionArgs; }
  void SetResourcePlaces(MacResourcePlaces places) { mPlaces = std::move(places); }

protected:
  std::string LocateFontFile(const std::string& fileName) const override;

private:
  ConstructionArgs mConstructionArgs;
  MacResourcePlaces mPlaces;
};
