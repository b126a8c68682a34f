#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/IVKnobControl.h"
#include "framework/graphics/win/IGraphicsWin.h"
#include "framework/graphics/win/GdiPlusPainting.h"
#include "framework/graphics/win/ResourceFonts.h"
#include "plugin/VardelQ5870.h"
#include "tests/editor/win/PictureDifference.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
// How far the GDI+ picture may lie from cairo's, per colour channel (0 to 255). Measured under
// wine's GDI+, which fills paths without anti-aliasing: the whole picture 1.9, the worst tile 9.5
// (curved edges and text edges). The fonts swapped for another put a tile at 22, the picture moved
// by two pixels at more than 30: far above the tile limit.
constexpr double kWholeMeanLimit = 2.5;
constexpr double kTileMeanLimit = 13.0;

void ExpectColorNear(const IColor& expected, const IColor& actual, int tolerance, const char* what)
{
  EXPECT_NEAR(expected.A, actual.A, tolerance) << what;
  EXPECT_NEAR(expected.R, actual.R, tolerance) << what;
  EXPECT_NEAR(expected.G, actual.G, tolerance) << what;
  EXPECT_NEAR(expected.B, actual.B, tolerance) << what;
}

Picture PictureOf(GdiPlusBackend& backend)
{
  Picture picture;
  picture.width = backend.PixelWidth();
  picture.height = backend.PixelHeight();
  for (std::uint32_t pixel : backend.ReadPixels())
  {
    const IColor color = UnpremultipliedArgb(pixel);
    picture.pixels.push_back((static_cast<std::uint32_t>(color.A) << 24) | (static_cast<std::uint32_t>(color.R) << 16) |
                             (static_cast<std::uint32_t>(color.G) << 8) | static_cast<std::uint32_t>(color.B));
  }
  return picture;
}

std::string OutputPath(const char* name) { return std::string(VQ_TEST_OUTPUT_DIR) + "/" + name; }

// The plug-in's own Windows editor, offscreen (no parent window), with bass boost switched on:
// the state the cairo picture test draws.
struct WinPictureFixture : ::testing::Test
{
  WinPictureFixture()
  {
    plug.GetParam(kBassBoost)->Set(1.0);
    graphics = dynamic_cast<IGraphicsWin*>(OpenEditor(plug));
    if (graphics)
      graphics->Draw();
  }
  ~WinPictureFixture() override { CloseEditor(plug); }

  IColor Pixel(float x, float y) const
  {
    return graphics->GetGdiPlus().GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  }

  VardelQ5870 plug{InstanceInfo{}};
  IGraphicsWin* graphics = nullptr;
};
} // namespace

TEST_F(WinPictureFixture, TheEditorDrawsWithTheFontsFromTheModuleResources)
{
  ASSERT_NE(nullptr, graphics);
  EXPECT_TRUE(graphics->GetGdiPlus().Healthy());
  EXPECT_EQ(800, graphics->GetGdiPlus().PixelWidth());
  EXPECT_EQ(600, graphics->GetGdiPlus().PixelHeight());
  for (const char* id : {"Roboto-Regular", "text", "title"})
  {
    EXPECT_TRUE(graphics->GetGdiPlus().HasFont(id)) << id;
    EXPECT_EQ(0u, graphics->GetFontPath(id).find("module:")) << id;
  }
  std::vector<unsigned char> data;
  EXPECT_FALSE(LoadResourceFont(GetModuleHandleW(nullptr), "NoSuchFont.ttf", data));
  EXPECT_TRUE(data.empty());
  EXPECT_TRUE(graphics->GetGdiPlus().WritePng(OutputPath("editor_gdiplus.png")));
}

TEST_F(WinPictureFixture, ThingsAPersonWouldSee)
{
  ASSERT_NE(nullptr, graphics);
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(5, 5), 0, "background");
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(400, 12), 0, "background above the equaliser");
  ExpectColorNear(IColor(255, 255, 205, 67), Pixel(284, 63), 2, "switch on");
  ExpectColorNear(IColor(255, 70, 70, 70), Pixel(472, 63), 2, "switch off");
  ExpectColorNear(IColor(255, 128, 102, 34), Pixel(797, 597), 2, "corner");
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(783, 583), 0, "above the corner's diagonal");

  IVKnobControl* knob = nullptr;
  for (int i = 0; i < graphics->NControls() && !knob; ++i)
  {
    if (graphics->GetControl(i)->GetParamIdx() == kInputGain)
      knob = dynamic_cast<IVKnobControl*>(graphics->GetControl(i));
  }
  ASSERT_NE(nullptr, knob);
  const IRECT widget = knob->GetWidgetBounds();
  const IVec2 onArc = PointOnCircle(widget.MW(), widget.MH(), knob->GetTrackRadius(), -115.f);
  ExpectColorNear(IColor(255, 255, 203, 67), Pixel(onArc.x, onArc.y), 3, "value arc");
  const IVec2 onTrack = PointOnCircle(widget.MW(), widget.MH(), knob->GetTrackRadius(), 90.f);
  ExpectColorNear(IColor(255, 35, 35, 35), Pixel(onTrack.x, onTrack.y), 3, "track");
}

TEST_F(WinPictureFixture, MatchesTheCairoPictureOfTheSameState)
{
  ASSERT_NE(nullptr, graphics);
  const Picture reference = ReadPng(VQ_CAIRO_REFERENCE_PICTURE);
  ASSERT_FALSE(reference.Empty()) << "no cairo picture at " << VQ_CAIRO_REFERENCE_PICTURE
                                  << ": the native editor tests write it (run them first)";
  const Picture drawn = PictureOf(graphics->GetGdiPlus());
  const PictureDifference difference = ComparePictures(drawn, reference);
  std::printf("GDI+ against cairo: whole picture %.3f, worst tile %.3f at (%d, %d)\n", difference.wholeMean,
              difference.worstTileMean, difference.worstTileX, difference.worstTileY);
  const bool close = difference.wholeMean < kWholeMeanLimit && difference.worstTileMean < kTileMeanLimit;
  if (!close)
    WritePng(DifferencePicture(drawn, reference), OutputPath("editor_gdiplus_difference.png"));
  EXPECT_LT(difference.wholeMean, kWholeMeanLimit) << "difference picture: " << OutputPath("editor_gdiplus_difference.png");
  EXPECT_LT(difference.worstTileMean, kTileMeanLimit) << "difference picture: " << OutputPath("editor_gdiplus_difference.png");
}

TEST_F(WinPictureFixture, TheComparisonCatchesAMovedPictureAndAWrongFont)
{
  ASSERT_NE(nullptr, graphics);
  const Picture drawn = PictureOf(graphics->GetGdiPlus());
  for (const auto& [dx, dy] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-2, 0}, std::pair{0, -2}})
  {
    const PictureDifference moved = ComparePictures(Shifted(drawn, dx, dy), drawn);
    std::printf("moved by (%d, %d): worst tile %.3f at (%d, %d)\n", dx, dy, moved.worstTileMean, moved.worstTileX, moved.worstTileY);
    EXPECT_GT(moved.worstTileMean, kTileMeanLimit) << dx << ", " << dy;
  }

  // Every font replaced by the knob labels' one.
  CloseEditor(plug);
  plug.mMakeGraphicsFunc = [this] {
    auto* pGraphics = new IGraphicsWin(plug, 800, 600);
    pGraphics->SetFontDataSource([](const std::string&, std::vector<unsigned char>& data) {
      return LoadResourceFont(GetModuleHandleW(nullptr), "Roboto-Regular.ttf", data);
    });
    return pGraphics;
  };
  auto* wrongFonts = dynamic_cast<IGraphicsWin*>(OpenEditor(plug));
  ASSERT_NE(nullptr, wrongFonts);
  wrongFonts->Draw();
  const PictureDifference difference = ComparePictures(PictureOf(wrongFonts->GetGdiPlus()), drawn);
  std::printf("wrong fonts: whole picture %.3f, worst tile %.3f at (%d, %d)\n", difference.wholeMean, difference.worstTileMean,
              difference.worstTileX, difference.worstTileY);
  EXPECT_GT(difference.worstTileMean, kTileMeanLimit);
  graphics = nullptr;
}

TEST(WinGraphicsFonts, AFontThatFailsToLoadFallsBackToASystemFace)
{
  GdiPlusBackend backend;
  backend.SetTargetSize(100, 40, 1.f);
  EXPECT_FALSE(backend.LoadFont("broken", std::vector<unsigned char>(64, 0x00)));
  EXPECT_FALSE(backend.LoadFont("empty", {}));
  EXPECT_FALSE(backend.HasFont("broken"));
  const IText style(20.f, COLOR_WHITE, "broken");
  EXPECT_GT(backend.MeasureText(style, "Hello").width, 10.f);
  backend.BeginFrame();
  backend.DrawText(style, "Hello", IRECT(0.f, 0.f, 100.f, 40.f), nullptr);
  backend.EndFrame();
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      lit += backend.GetPixel(x, y).A > 128 ? 1 : 0;
  EXPECT_GT(lit, 20);
}
