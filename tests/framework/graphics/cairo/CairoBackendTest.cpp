/*
 * Checks the Cairo back end by drawing through IGraphics and reading back window pixels.
 * CairoFixture creates a 200 x 150 editor at a given draw scale, registers the project's font
 * folder and calls BeginFrame, so each test draws, calls EndFrame, then inspects pixels with Pixel
 * or the lit area with InkBounds. ScaledCairoFixture repeats this at scale 2, where every editor
 * pixel covers 2 x 2 window pixels. The tests cover shapes, blending, clipping, layers with drop
 * shadows, text with loaded and unknown fonts, recovery from malformed input, frame clearing, PNG
 * output and resizing.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/cairo/CairoBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
// A cairo context whose fonts are read from the project's font folder.
struct CairoFixture : ::testing::Test
{
  explicit CairoFixture(float scale = 1.f)
  {
    // The raw pointer is taken before ownership moves into IGraphics. It stays valid only as long
    // as `graphics` lives.
    auto backend = std::make_unique<CairoBackend>();
    cairo = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), 200, 150, 60, scale);
    graphics->AddFontFolder(VQ_FONT_SOURCE_DIR);
    // A frame is opened here, so tests draw straight away and finish with EndFrame before reading
    // pixels.
    graphics->BeginFrame();
  }

  IColor Pixel(int x, int y) const { return cairo->GetPixel(x, y); }

  // The smallest rectangle of window pixels that differ from transparent; empty when none do.
  IRECT InkBounds() const
  {
    // Starts empty and grows by union with each pixel whose alpha is above 0, so a fully
    // transparent window leaves it empty.
    IRECT ink;
    for (int y = 0; y < cairo->PixelHeight(); ++y)
    {
      for (int x = 0; x < cairo->PixelWidth(); ++x)
      {
        if (cairo->GetPixel(x, y).A > 0)
          ink = ink.Union(IRECT(static_cast<float>(x), static_cast<float>(y), x + 1.f, y + 1.f));
      }
    }
    return ink;
  }

  CairoBackend* cairo = nullptr;
  std::unique_ptr<IGraphics> graphics;
};

struct ScaledCairoFixture : CairoFixture
{
  ScaledCairoFixture() : CairoFixture(2.f) {}
};

// Compares each channel within a tolerance, because blending and gradients round differently from
// exact arithmetic.
void ExpectColorNear(const IColor& expected, const IColor& actual, int tolerance = 2)
{
  EXPECT_NEAR(expected.A, actual.A, tolerance);
  EXPECT_NEAR(expected.R, actual.R, tolerance);
  EXPECT_NEAR(expected.G, actual.G, tolerance);
  EXPECT_NEAR(expected.B, actual.B, tolerance);
}
} // namespace

TEST_F(CairoFixture, FilledRectangleHasItsColourInsideOnly)
{
  graphics->FillRect(IColor(255, 255, 205, 67), IRECT(10.f, 20.f, 50.f, 60.f));
  graphics->EndFrame();
  EXPECT_EQ(IColor(255, 255, 205, 67), Pixel(10, 20));
  EXPECT_EQ(IColor(255, 255, 205, 67), Pixel(49, 59));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(50, 40));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(9, 40));
  EXPECT_EQ(IRECT(10.f, 20.f, 50.f, 60.f), InkBounds());
}

TEST_F(CairoFixture, BlendWeightScalesOpacityAndClobberReplaces)
{
  graphics->FillRect(COLOR_WHITE, IRECT(0.f, 0.f, 20.f, 20.f));
  const IBlend dimmed(EBlend::Default, 0.4f);
  graphics->FillRect(COLOR_BLACK, IRECT(0.f, 0.f, 10.f, 20.f), &dimmed);
  const IBlend clobber(EBlend::Clobber);
  graphics->FillRect(IColor(128, 255, 0, 0), IRECT(10.f, 0.f, 20.f, 20.f), &clobber);
  graphics->EndFrame();
  // Black at weight 0.4 over white leaves 255 × 0.6 = 153 in each channel.
  ExpectColorNear(IColor(255, 153, 153, 153), Pixel(5, 5));
  // Clobber replaces the white instead of blending over it, so the half-transparent red stays with
  // alpha 128.
  ExpectColorNear(IColor(128, 255, 0, 0), Pixel(15, 5));
}

TEST_F(ScaledCairoFixture, DrawScaleMapsEditorPixelsToWindowPixels)
{
  EXPECT_EQ(400, cairo->PixelWidth());
  EXPECT_EQ(300, cairo->PixelHeight());
  graphics->FillRect(COLOR_BLUE, IRECT(10.f, 10.f, 20.f, 20.f));
  graphics->EndFrame();
  // The 200 x 150 editor is 400 x 300 window pixels, and the 10..20 square lands on 20..40.
  EXPECT_EQ(IRECT(20.f, 20.f, 40.f, 40.f), InkBounds());
}

// Angles: 0 up, clockwise. An arc from -90 (left) to 0 (top) covers the upper-left quarter.
TEST_F(CairoFixture, ArcCoversItsSweepOnly)
{
  graphics->DrawArc(COLOR_RED, 100.f, 75.f, 40.f, -90.f, 0.f, nullptr, 6.f);
  graphics->EndFrame();
  const IVec2 inside = PointOnCircle(100.f, 75.f, 40.f, -45.f);
  const IVec2 outside = PointOnCircle(100.f, 75.f, 40.f, 90.f);
  EXPECT_EQ(COLOR_RED, Pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(static_cast<int>(outside.x), static_cast<int>(outside.y)));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(100, 75));
  const IRECT ink = InkBounds();
  // Radius 40 plus half the 6-pixel stroke reaches 3 beyond the circle: 100 − 43 = 57 on the left,
  // 75 − 43 = 32 at the top.
  EXPECT_NEAR(57.f, ink.L, 1.5f);
  EXPECT_NEAR(32.f, ink.T, 1.5f);
  // Butt caps end the stroke square to the arc: at the top it ends on x = 100, at the left on y = 75.
  EXPECT_NEAR(100.f, ink.R, 1.5f);
  EXPECT_NEAR(75.f, ink.B, 1.5f);
}

TEST_F(CairoFixture, PieSegmentAndRadialLine)
{
  // With 0 up and angles clockwise, 90..180 runs from right to bottom: the lower-right quarter.
  graphics->FillArc(COLOR_GREEN, 100.f, 75.f, 50.f, 90.f, 180.f);
  graphics->DrawRadialLine(COLOR_BLUE, 100.f, 75.f, -90.f, 10.f, 40.f, nullptr, 3.f);
  graphics->EndFrame();
  EXPECT_EQ(COLOR_GREEN, Pixel(120, 95));       // lower right quarter
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(80, 95));  // lower left quarter
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(120, 55)); // upper right quarter
  EXPECT_EQ(COLOR_BLUE, Pixel(75, 75));         // on the line to the left
  // The radial line at -90 points left from radius 10 to 40, x 90 down to 60 on y 75. (75, 75) is
  // on it, and (95, 75) is only 5 from the centre.
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(95, 75));  // inside its inner radius
}

TEST_F(CairoFixture, TriangleAndRoundedRectangle)
{
  graphics->FillTriangle(IColor(255, 255, 205, 67), 100.f, 100.f, 140.f, 60.f, 140.f, 100.f);
  graphics->FillRoundRect(COLOR_DARK_GRAY, IRECT(10.f, 10.f, 50.f, 50.f), 10.f);
  graphics->EndFrame();
  // The triangle's right angle is at (140, 100). (135, 95) is inside, and (105, 65) is above its
  // hypotenuse.
  EXPECT_EQ(IColor(255, 255, 205, 67), Pixel(135, 95));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(105, 65));
  EXPECT_EQ(COLOR_DARK_GRAY, Pixel(30, 30));
  // With a 10-pixel corner radius the corner pixel is outside the arc, while (30, 11) on the
  // straight top edge is filled.
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(11, 11)); // the rounded-off corner
  EXPECT_EQ(COLOR_DARK_GRAY, Pixel(30, 11));
}

TEST_F(CairoFixture, LinearGradientMatchesThePatternsOwnColours)
{
  const IRECT bar(20.f, 20.f, 60.f, 120.f);
  const IPattern gradient = IPattern::CreateLinearGradient(bar, EDirection::Vertical, {{COLOR_RED, 0.f}, {COLOR_BLUE, 1.f}});
  graphics->PathRect(bar);
  graphics->PathFill(gradient);
  graphics->EndFrame();
  for (int y : {25, 50, 70, 115})
    ExpectColorNear(gradient.ColorAt(40.5f, y + 0.5f), Pixel(40, y), 3);
}

TEST_F(CairoFixture, ClipRegionLimitsDrawingUntilLifted)
{
  graphics->PathClipRegion(IRECT(0.f, 0.f, 100.f, 150.f));
  graphics->FillRect(COLOR_RED, graphics->GetBounds());
  // PathClipRegion without an argument lifts the clip, so the blue square at x 150 is drawn.
  graphics->PathClipRegion();
  graphics->FillRect(COLOR_BLUE, IRECT(150.f, 0.f, 160.f, 10.f));
  graphics->EndFrame();
  EXPECT_EQ(COLOR_RED, Pixel(99, 10));
  // The clip ends at x 100, so column 99 is red and column 100 stays empty.
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(100, 140));
  EXPECT_EQ(COLOR_BLUE, Pixel(155, 5));
}

TEST_F(CairoFixture, LayerWithDropShadowPaintsTheShadowUnderItsContent)
{
  const IRECT area(20.f, 20.f, 100.f, 100.f);
  graphics->StartLayer(nullptr, area);
  graphics->FillRect(COLOR_WHITE, IRECT(30.f, 30.f, 60.f, 60.f));
  ILayerPtr layer = graphics->EndLayer();
  // Nothing reaches the editor before the layer is drawn.
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(40, 40));
  // The expected pixels fit a shadow with no blur, shifted 10 right and 5 down, covering 40..70 by
  // 35..65, with the content drawn over it.
  graphics->ApplyLayerDropShadow(layer, IShadow(IPattern(COLOR_BLACK), 0.f, 10.f, 5.f, 1.f, true));
  graphics->DrawLayer(layer);
  graphics->EndFrame();
  EXPECT_EQ(COLOR_WHITE, Pixel(40, 40));
  EXPECT_EQ(COLOR_BLACK, Pixel(65, 62)); // right of and below the square: its shadow
  // x 35 is left of the shifted shadow and below the white square, so nothing covers it.
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(35, 62));
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(25, 25));
}

TEST_F(CairoFixture, BlurredShadowFadesAndOpacityScalesIt)
{
  const IRECT area(0.f, 0.f, 120.f, 120.f);
  graphics->StartLayer(nullptr, area);
  graphics->FillRect(COLOR_WHITE, IRECT(40.f, 40.f, 80.f, 80.f));
  ILayerPtr layer = graphics->EndLayer();
  // Here the content is not drawn, and the expected pixels fit a shadow shifted 20 down to y
  // 60..100 and blurred.
  graphics->ApplyLayerDropShadow(layer, IShadow(IPattern(COLOR_BLACK), 6.f, 0.f, 20.f, 0.5f, false));
  graphics->DrawLayer(layer);
  graphics->EndFrame();
  EXPECT_EQ(COLOR_TRANSPARENT, Pixel(60, 45));  // shadow only: the content is not drawn, and the shadow starts at y 60
  EXPECT_NEAR(127, Pixel(60, 80).A, 3);         // inside the shadow: half opacity
  const int edge = Pixel(60, 100).A;            // at the shadow's blurred edge
  EXPECT_GT(edge, 20);
  EXPECT_LT(edge, 110);
  // y 110 is further below the shadow's lower edge at 100 than its blur reaches, so alpha is 0.
  EXPECT_EQ(0, Pixel(60, 110).A);
}

TEST_F(ScaledCairoFixture, LayersStayPixelExactAtScale)
{
  // The layer starts at a fractional position. At scale 2 the content must still land exactly on
  // window pixels 40..60, with no spill from rounding the layer's origin.
  graphics->StartLayer(nullptr, IRECT(10.25f, 10.25f, 40.f, 40.f));
  graphics->FillRect(COLOR_GREEN, IRECT(20.f, 20.f, 30.f, 30.f));
  ILayerPtr layer = graphics->EndLayer();
  graphics->DrawLayer(layer);
  graphics->EndFrame();
  EXPECT_EQ(IRECT(40.f, 40.f, 60.f, 60.f), InkBounds());
  EXPECT_EQ(COLOR_GREEN, Pixel(40, 40));
}

TEST_F(CairoFixture, TextWithALoadedFont)
{
  // The font files are not in the repository, and the message names the script that fetches them.
  ASSERT_TRUE(graphics->LoadFont("text", "TitilliumWeb-Regular.ttf"))
    << "the project's fonts are missing: run scripts/fetch-fonts";
  const IText style(20.f, COLOR_WHITE, "text", EAlign::Center, EVAlign::Middle);
  const IRECT box(0.f, 50.f, 200.f, 100.f);

  IRECT measured = box;
  const float width = graphics->MeasureText(style, "LOAD", measured);
  EXPECT_GT(width, 20.f);
  EXPECT_LT(width, 80.f);
  EXPECT_NEAR(20.f, measured.H(), 0.5f); // a line is as high as the size
  // The measured box is centred on the given box, as the style asks.
  EXPECT_NEAR(box.MW(), measured.MW(), 0.01f);
  EXPECT_NEAR(box.MH(), measured.MH(), 0.01f);

  graphics->DrawText(style, "LOAD", box);
  graphics->EndFrame();
  const IRECT ink = InkBounds();
  ASSERT_FALSE(ink.Empty());
  // Drawn glyphs may overrun the measured box by at most one pixel.
  EXPECT_TRUE(measured.GetPadded(1.f).Contains(ink)) << "ink outside the measured box";
  EXPECT_GT(ink.W(), width * 0.7f);
  EXPECT_GT(ink.H(), 8.f);
}

TEST_F(CairoFixture, TextWithAnUnknownFontDrawsNothing)
{
  graphics->DrawText(IText(20.f, COLOR_WHITE, "nowhere"), "LOAD", graphics->GetBounds());
  graphics->EndFrame();
  EXPECT_TRUE(InkBounds().Empty());
  IRECT measured = graphics->GetBounds();
  // An unknown font draws nothing and measures as width 0.
  EXPECT_FLOAT_EQ(0.f, graphics->MeasureText(IText(20.f, COLOR_WHITE, "nowhere"), "LOAD", measured));
}

// Bad input must not put the renderer into its sticky error state, after which nothing would draw.
TEST_F(CairoFixture, MalformedInputLeavesTheRendererWorking)
{
  ASSERT_TRUE(graphics->LoadFont("text", "TitilliumWeb-Regular.ttf"));
  const float nan = std::nanf("");
  // Malformed UTF-8 text, NaN coordinates, a negative radius, a negative dash length, a negative
  // stroke width and NaN gradient, clip, layer and shadow values follow in turn.
  graphics->DrawText(IText(20.f, COLOR_WHITE, "text"), "bad \xff\xfe utf-8 \xc3", graphics->GetBounds());
  graphics->DrawLine(COLOR_RED, nan, 0.f, 10.f, 10.f);
  graphics->DrawArc(COLOR_RED, 10.f, 10.f, -5.f, 0.f, 90.f);
  graphics->FillRect(COLOR_RED, IRECT(0.f, nan, 10.f, 10.f));
  const float heights[3] = {0.2f, nan, 0.8f};
  graphics->DrawData(COLOR_RED, IRECT(0.f, 0.f, 50.f, 50.f), heights, 3);
  IStrokeOptions badDash;
  badDash.mDash.mLengths = {-1.f, 2.f};
  graphics->DrawLine(COLOR_RED, 0.f, 140.f, 50.f, 140.f, nullptr, 2.f, badDash);
  graphics->DrawLine(COLOR_RED, 0.f, 145.f, 50.f, 145.f, nullptr, -3.f);
  graphics->PathFill(IPattern::CreateRadialGradient(nan, 0.f, 10.f, {{COLOR_RED, 0.f}}));
  graphics->PathClipRegion(IRECT(nan, 0.f, 1.f, 1.f));
  graphics->StartLayer(nullptr, IRECT(0.f, 0.f, nan, 10.f));
  ILayerPtr layer = graphics->EndLayer();
  graphics->ApplyLayerDropShadow(layer, IShadow(IPattern(COLOR_BLACK), nan, nan, 1.f, nan));
  graphics->DrawLayer(layer);
  // This last, valid draw proves that drawing still works after all the bad calls.
  graphics->FillRect(COLOR_BLUE, IRECT(180.f, 130.f, 190.f, 140.f));
  graphics->EndFrame();
  EXPECT_TRUE(cairo->Healthy());
  EXPECT_EQ(COLOR_BLUE, Pixel(185, 135));
  EXPECT_EQ(COLOR_RED, Pixel(25, 140)); // an unusable dash pattern strokes solid
}

TEST_F(CairoFixture, EveryFrameStartsClear)
{
  graphics->FillRect(COLOR_RED, graphics->GetBounds());
  graphics->EndFrame();
  // BeginFrame alone must clear the previous frame's red.
  graphics->BeginFrame();
  graphics->EndFrame();
  EXPECT_TRUE(InkBounds().Empty());
}

TEST_F(CairoFixture, WritesAPng)
{
  graphics->FillRect(COLOR_RED, IRECT(0.f, 0.f, 10.f, 10.f));
  graphics->EndFrame();
  // The temporary file is removed once read, so repeated runs do not leak files.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vq_cairo_backend_test.png";
  ASSERT_TRUE(cairo->WritePng(file.string()));
  std::ifstream png(file, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof(signature));
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));
  png.close();
  std::filesystem::remove(file);
  // Writing into a folder that does not exist reports failure by returning false.
  EXPECT_FALSE(cairo->WritePng("/nonexistent-folder/x.png"));
}

TEST(CairoBackend, ResizingTheEditorResizesTheImage)
{
  auto backend = std::make_unique<CairoBackend>();
  CairoBackend* cairo = backend.get();
  IGraphics graphics(std::move(backend), 800, 600, 60, 1.f);
  EXPECT_EQ(800, cairo->PixelWidth());
  // A new draw scale resizes the window image at once: 800 x 600 at 1.5 is 1200 x 900.
  graphics.SetDrawScale(1.5f);
  EXPECT_EQ(1200, cairo->PixelWidth());
  EXPECT_EQ(900, cairo->PixelHeight());
}

TEST_F(ScaledCairoFixture, APartialFrameClearsItsAreaOnlyAndKeepsTheRest)
{
  graphics->FillRect(COLOR_RED, graphics->GetBounds());
  graphics->EndFrame();
  // 20.5 .. 40 editor pixels at scale 2: window pixels 41 .. 80.
  cairo->BeginPartialFrame(IRECT(20.5f, 10.f, 40.f, 30.f));
  graphics->EndFrame();
  // The lit area is still the whole window, since only the partial area was cleared.
  EXPECT_EQ(IRECT(0, 0, 400, 300), InkBounds());
  ExpectColorNear(COLOR_TRANSPARENT, Pixel(41, 20), 0);
  ExpectColorNear(COLOR_TRANSPARENT, Pixel(79, 59), 0);
  ExpectColorNear(COLOR_RED, Pixel(40, 20), 0);
  ExpectColorNear(COLOR_RED, Pixel(80, 20), 0);
  ExpectColorNear(COLOR_RED, Pixel(50, 19), 0);
  ExpectColorNear(COLOR_RED, Pixel(50, 60), 0);
  // Drawing after it is not limited to the area: the clip is lifted.
  graphics->FillRect(COLOR_BLUE, IRECT(0, 0, 100, 150));
  ExpectColorNear(COLOR_BLUE, Pixel(50, 30), 0);
}
