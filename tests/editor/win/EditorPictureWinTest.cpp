/*
 * Checks the Windows editor's GDI+ drawing of the plug-in: fonts come from the module's resources,
 * the probes find what a person would see, and the picture stays within per-channel limits of the
 * cairo picture of the same state. A further test proves those limits would catch a picture moved
 * by two pixels or drawn with the wrong fonts, and one backend test shows a font that fails to
 * load still draws through a system face. Pictures pass from the backend through PictureOf into
 * ComparePictures.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/win/IGraphicsWin.h"
#include "framework/graphics/win/GdiPlusPainting.h"
#include "framework/graphics/win/ResourceFonts.h"
#include "plugin/VardelQ5870.h"
#include "tests/editor/EditorPictureProbes.h"
#include "tests/editor/win/PictureDifference.h"

namespace
{
// How far the GDI+ picture may lie from cairo's, per colour channel (0 to 255). Measured under
// wine's GDI+, which fills paths without anti-aliasing: the whole picture 1.9, the worst tile 9.5
// (curved edges and text edges). The fonts swapped for another put a tile at 22, the picture moved
// by two pixels at more than 30: far above the tile limit.
constexpr double kWholeMeanLimit = 2.5;
// Chosen between the measured worst tile (9.5) and the smallest known fault (wrong fonts at 22),
// so the real picture passes and those faults fail.
constexpr double kTileMeanLimit = 13.0;

Picture PictureOf(GdiPlusBackend& backend)
{
  Picture picture;
  picture.width = backend.PixelWidth();
  picture.height = backend.PixelHeight();
  for (std::uint32_t pixel : backend.ReadPixels())
  {
    // The backend's pixels are premultiplied; Picture holds plain ARGB, so each is unpremultiplied
    // and repacked with alpha in the top byte before any comparison.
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
    // Set before the editor opens, so the first Draw already shows bass boost switched on.
    plug.GetParam(kBassBoost)->Set(1.0);
    graphics = dynamic_cast<IGraphicsWin*>(OpenEditor(plug));
    // A failed cast leaves graphics null; every test asserts on that before using it.
    if (graphics)
      graphics->Draw();
  }
  ~WinPictureFixture() override { CloseEditor(plug); }

  PixelReader Pixels() const
  {
    // Captures this, not the current graphics, so the reader always uses whatever editor the
    // fixture holds at call time.
    return [this](int x, int y) { return graphics->GetGdiPlus().GetPixel(x, y); };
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
    // A position of 0 means the font path begins with the module prefix.
    EXPECT_EQ(0u, graphics->GetFontPath(id).find("module:")) << id;
  }
  // Nowhere else to look: a module's context reads no font file.
  EXPECT_TRUE(graphics->GetFontFolders().empty());
  std::vector<unsigned char> data;
  // A resource that isn't there must report failure and leave the buffer untouched.
  EXPECT_FALSE(LoadResourceFont(GetModuleHandleW(nullptr), "NoSuchFont.ttf", data));
  EXPECT_TRUE(data.empty());
  EXPECT_TRUE(graphics->GetGdiPlus().WritePng(OutputPath("editor_gdiplus.png")));
}

TEST_F(WinPictureFixture, ThingsAPersonWouldSee)
{
  ASSERT_NE(nullptr, graphics);
  ExpectEditorPixelProbes(Pixels());
  ExpectInputGainKnobTrack(*graphics, Pixels());
  EXPECT_GT(LitPixels(Pixels(), kTitleTextProbe), kTitleTextProbe.minLitPixels);
}

TEST_F(WinPictureFixture, MatchesTheCairoPictureOfTheSameState)
{
  ASSERT_NE(nullptr, graphics);
  const Picture reference = ReadPng(VQ_CAIRO_REFERENCE_PICTURE);
  // The reference is written by the cairo editor tests, so this test depends on them having run
  // first.
  ASSERT_FALSE(reference.Empty()) << "no cairo picture at " << VQ_CAIRO_REFERENCE_PICTURE
                                  << ": the native editor tests write it (run them first)";
  const Picture drawn = PictureOf(graphics->GetGdiPlus());
  const PictureDifference difference = ComparePictures(drawn, reference);
  std::printf("GDI+ against cairo: whole picture %.3f, worst tile %.3f at (%d, %d)\n", difference.wholeMean,
              difference.worstTileMean, difference.worstTileX, difference.worstTileY);
  const bool close = difference.wholeMean < kWholeMeanLimit && difference.worstTileMean < kTileMeanLimit;
  // The brightened difference picture is written only on failure, so a passing run leaves no stale
  // file behind.
  if (!close)
    WritePng(DifferencePicture(drawn, reference), OutputPath("editor_gdiplus_difference.png"));
  EXPECT_LT(difference.wholeMean, kWholeMeanLimit) << "difference picture: " << OutputPath("editor_gdiplus_difference.png");
  EXPECT_LT(difference.worstTileMean, kTileMeanLimit) << "difference picture: " << OutputPath("editor_gdiplus_difference.png");
}

TEST_F(WinPictureFixture, TheComparisonCatchesAMovedPictureAndAWrongFont)
{
  ASSERT_NE(nullptr, graphics);
  const Picture drawn = PictureOf(graphics->GetGdiPlus());
  // Each two-pixel shift in every direction must lift some tile above the limit, or the limit
  // would be too loose to notice moved controls.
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
  // The editor this pointer named was closed above, so it is cleared rather than left pointing at
  // a closed editor.
  graphics = nullptr;
}

TEST(WinGraphicsFonts, AFontThatFailsToLoadFallsBackToASystemFace)
{
  GdiPlusBackend backend;
  backend.SetTargetSize(100, 40, 1.f);
  // Sixty-four zero bytes and an empty buffer are both rejected, and neither registers the id.
  EXPECT_FALSE(backend.LoadFont("broken", std::vector<unsigned char>(64, 0x00)));
  EXPECT_FALSE(backend.LoadFont("empty", {}));
  EXPECT_FALSE(backend.HasFont("broken"));
  const IText style(20.f, COLOR_WHITE, "broken");
  // Measuring still gives a real width because the unknown id falls back to a system face.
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
