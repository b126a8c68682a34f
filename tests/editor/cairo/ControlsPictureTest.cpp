#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/cairo/CairoBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"
#include "tools/controls_gallery/ControlsGallery.h"

namespace
{
// The control library's gallery drawn with cairo, its fonts read from the project's font folder.
struct ControlsPictureFixture : ::testing::Test
{
  ControlsPictureFixture()
  {
    auto backend = std::make_unique<CairoBackend>();
    cairo = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), kGalleryWidth, kGalleryHeight);
    graphics->AddFontFolder(VQ_FONT_SOURCE_DIR);
    graphics->SetDelegate(&delegate);
    BuildControlsGallery(*graphics);
    graphics->Draw();
  }

  IColor Pixel(float x, float y) const
  {
    return cairo->GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  }
  // The pixel at the fraction p of a radial meter's dial (not mirrored: pivot on the right edge,
  // a = 45 for these 70 x 140 meters), at radius r from the pivot.
  IColor DialPixel(const IRECT& meter, bool mirrored, double p, float r) const
  {
    const float angle = static_cast<float>(-135.0 + p * 90.0);
    const IVec2 point = PointOnCircle(mirrored ? meter.L : meter.R, meter.MH(), r, mirrored ? -angle : angle);
    return Pixel(point.x, point.y);
  }

  GalleryDelegate delegate;
  CairoBackend* cairo = nullptr;
  std::unique_ptr<IGraphics> graphics;
};

void ExpectColorNear(const IColor& expected, const IColor& actual, int tolerance, const char* what)
{
  EXPECT_NEAR(expected.A, actual.A, tolerance) << what;
  EXPECT_NEAR(expected.R, actual.R, tolerance) << what;
  EXPECT_NEAR(expected.G, actual.G, tolerance) << what;
  EXPECT_NEAR(expected.B, actual.B, tolerance) << what;
}
} // namespace

TEST_F(ControlsPictureFixture, TheGalleryIsWrittenAsPng)
{
  EXPECT_EQ(kGalleryWidth, cairo->PixelWidth());
  EXPECT_EQ(kGalleryHeight, cairo->PixelHeight());
  const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/controls_test.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(cairo->WritePng(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_TRUE(cairo->Healthy());
}

TEST_F(ControlsPictureFixture, CaptionsShowTheirBoxes)
{
  // The box left of the caption text (widget below the 16-pixel label strip).
  ExpectColorNear(IColor(255, 30, 40, 60), Pixel(kGalleryShadowCaption.L + 10, kGalleryShadowCaption.B - 20), 2,
                  "caption box");
  // Disabled: the box at a quarter of its alpha over the background (24, 24, 28).
  ExpectColorNear(IColor(255, 25, 28, 36), Pixel(kGalleryDisabledCaption.L + 10, kGalleryDisabledCaption.B - 20), 2,
                  "disabled caption box");
}

TEST_F(ControlsPictureFixture, GraphPlotIsBlackBetweenItsLines)
{
  ExpectColorNear(COLOR_BLACK, Pixel(70, 108), 0, "log plot");
  ExpectColorNear(COLOR_BLACK, Pixel(kGalleryLinearGraph.R - 6, kGalleryLinearGraph.T + 6), 0, "linear plot");
}

TEST_F(ControlsPictureFixture, RadialMetersLightTheirDialsUpToTheLevel)
{
  // -12 dB of 60: lit (green zone) at 40 % of the way up, near the pivot where the shading is clear.
  ExpectColorNear(COLOR_GREEN, DialPixel(kGalleryRadial, false, 0.4, 14.f), 3, "plain meter, lit");
  ExpectColorNear(COLOR_GREEN, DialPixel(kGalleryMirroredRadial, true, 0.4, 14.f), 3, "mirrored meter, lit");
  // The gain-reduction meter (-20 to 0 dB, at -8 dB) is lit from the top down to 60 %, covered below.
  ExpectColorNear(IColor(255, 205, 255, 0), DialPixel(kGalleryReversedRadial, false, 0.8, 14.f), 3,
                  "reversed meter, lit");
  ExpectColorNear(IColor(255, 42, 47, 25), DialPixel(kGalleryReversedRadial, false, 0.3, 14.f), 3,
                  "reversed meter, covered");
}
