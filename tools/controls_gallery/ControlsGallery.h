#pragma once

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/IRECT.h"

class IGraphics;

// A picture of the control library's caption, graph display and radial meter, each in a few
// states, for a person to look at: captions (linked with a drop shadow, a named-value list,
// disabled, free text), a spectrum-like curve on a logarithmic axis and a curve on a linear axis,
// and radial meters (plain with marks, mirrored, reversed for gain reduction, disabled).

inline constexpr int kGalleryWidth = 800;
inline constexpr int kGalleryHeight = 470;

// Where the pieces stand.
inline constexpr IRECT kGalleryShadowCaption(20, 20, 200, 76);
inline constexpr IRECT kGalleryListCaption(220, 20, 400, 76);
inline constexpr IRECT kGalleryDisabledCaption(420, 20, 600, 76);
inline constexpr IRECT kGalleryTextCaption(620, 20, 780, 76);
inline constexpr IRECT kGalleryLogGraph(20, 100, 400, 300);
inline constexpr IRECT kGalleryLinearGraph(420, 100, 780, 300);
inline constexpr IRECT kGalleryRadial(20, 320, 90, 460);
inline constexpr IRECT kGalleryMirroredRadial(220, 320, 290, 460);
inline constexpr IRECT kGalleryReversedRadial(420, 320, 490, 460);
inline constexpr IRECT kGalleryDisabledRadial(620, 320, 690, 460);

// The levels the radial meters show, in dB.
inline constexpr double kGalleryRadialLevel = -12.0;
inline constexpr double kGalleryMirroredLevel = -3.0;
inline constexpr double kGalleryReversedLevel = -8.0;

// The plug-in side the captions show: a gain and a list of shapes.
class GalleryDelegate : public IEditorDelegate
{
public:
  enum
  {
    kGain,
    kShape,
    kNumGalleryParams
  };
  GalleryDelegate();
};

// Loads the fonts, attaches the controls to graphics (kGalleryWidth x kGalleryHeight), feeds
// them and draws enough frames for the meters to settle. The caller then draws the picture.
void BuildControlsGallery(IGraphics& graphics);
