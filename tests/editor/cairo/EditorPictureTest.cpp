/*
 * Tests the plug-in's editor as the Linux cairo context draws it offscreen. The fixture switches
 * bass boost on, opens the editor, draws one frame and closes the editor again in its destructor;
 * each test reads pixels back from the cairo surface. The pixel checks come from shared probe
 * helpers that take a PixelReader, so the same checks can read whichever surface a test hands
 * them. Other tests cover opening without a display, the dialogs the Linux context declines, fonts
 * compiled into the module, and partial repaints compared with whole frames.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/linux/IGraphicsLinux.h"
#include "plugin/VardelQ5870.h"
#include "tests/editor/EditorPictureProbes.h"
#include "tests/editor/PartialFrameChecks.h"

namespace
{
// The plug-in's own editor (offscreen: no parent window), with bass boost switched on.
struct PictureFixture : ::testing::Test
{
  PictureFixture()
  {
    // The parameter is set before the editor opens, so the single frame drawn below already
    // pictures bass boost switched on.
    plug.GetParam(kBassBoost)->Set(1.0);
    // The cast gives null if the editor is not a Linux context; Draw is then skipped, and every
    // test asserts on the pointer before using it.
    graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
    if (graphics)
      graphics->Draw();
  }
  // This runs even when an assertion ends a test early, so the editor is closed on every path.
  ~PictureFixture() override { CloseEditor(plug); }

  PixelReader Pixels() const
  {
    // The lambda captures this and reads the surface at each call, so it sees later frames and
    // must not outlive the fixture.
    return [this](int x, int y) { return graphics->GetCairo().GetPixel(x, y); };
  }

  VardelQ5870 plug{InstanceInfo{}};
  // Not owned here: it is released only through CloseEditor(plug).
  IGraphicsLinux* graphics = nullptr;
};
} // namespace

TEST_F(PictureFixture, TheWholeEditorIsWrittenAsPng)
{
  ASSERT_NE(nullptr, graphics);
  EXPECT_EQ(800, graphics->GetCairo().PixelWidth());
  EXPECT_EQ(600, graphics->GetCairo().PixelHeight());
  const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/editor_test.png";
  // The old file is removed first, so a failed write cannot pass on a stale picture.
  std::filesystem::remove(path);
  ASSERT_TRUE(graphics->GetCairo().WritePng(path));
  // A PNG above 10000 bytes shows the picture has real content rather than a nearly flat fill.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_TRUE(graphics->GetCairo().Healthy());
}

TEST_F(PictureFixture, ThingsAPersonWouldSee)
{
  ASSERT_NE(nullptr, graphics);
  ExpectEditorPixelProbes(Pixels());
}

TEST_F(PictureFixture, AKnobShowsItsOrangeValueArcUpToThePointer)
{
  ASSERT_NE(nullptr, graphics);
  ExpectInputGainKnobTrack(*graphics, Pixels());
}

// DISPLAY stays unset for the rest of this test process.
TEST(EditorWindow, WithoutADisplayNoWindowOpensAndTheHostGetsNoEditor)
{
  ::unsetenv("DISPLAY");
  VardelQ5870 plug{InstanceInfo{}};
  auto* graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
  ASSERT_NE(nullptr, graphics);
  // The context exists, yet no top-level window can open without a display.
  EXPECT_FALSE(graphics->OpenTopLevelWindow("VardelQ5870"));
  EXPECT_FALSE(graphics->WindowIsOpen());
  EXPECT_EQ(nullptr, graphics->GetWindow());
  // Offscreen it still draws.
  graphics->OnHostIdle();
  // Full alpha at (5, 5) shows that OnHostIdle still painted the offscreen frame.
  EXPECT_EQ(255, graphics->GetCairo().GetPixel(5, 5).A);
  CloseEditor(plug);

  AEffect* effect = &plug.GetAEffect();
  int parentWindow = 0;
  // Through the VST2 dispatcher, effEditOpen answers 0 and the plug keeps no UI, so the host gets
  // no editor.
  EXPECT_EQ(0, effect->dispatcher(effect, effEditOpen, 0, 0, &parentWindow, 0.f));
  EXPECT_EQ(nullptr, plug.GetUI());
}

// Linux has no native dialogs here: the editor's own context declines each, as a user closing it.
TEST_F(PictureFixture, TheLinuxContextDeclinesEveryDialog)
{
  ASSERT_NE(nullptr, graphics);
  IPopupMenu menu;
  menu.AddItem("only");
  EXPECT_EQ(nullptr, graphics->CreatePopupMenu(menu, IRECT(0, 0, 10, 10)));
  std::string fileName = "bass.fxp";
  std::string folder = "/presets";
  EXPECT_FALSE(graphics->PromptForFile(fileName, folder, EFileAction::Save, "fxp"));
  EXPECT_EQ("", fileName);
  EXPECT_EQ(kNO, graphics->ShowMessageBox("Replace?", "Save", kMB_YESNO));
  EXPECT_EQ(kOK, graphics->ShowMessageBox("About", "VardelQ5870", kMB_OK));
  bool entered = false;
  // The callback would set entered; it is never called.
  graphics->CreateTextEntry(IText(), IRECT(0, 0, 10, 10), "0.0", [&entered](const std::string&) { entered = true; });
  EXPECT_FALSE(entered);
}

TEST(EditorFonts, TheLinuxContextDrawsWithTheFontsCompiledIntoTheModule)
{
  // From an empty working folder, so that no "resources/fonts" beside it can serve.
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vq_editor_fonts_empty";
  std::filesystem::create_directories(empty);
  // The working folder is changed for the whole process and put back at the end.
  std::filesystem::current_path(empty);
  VardelQ5870 plug{InstanceInfo{}};
  auto* graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
  ASSERT_NE(nullptr, graphics);
  for (const char* id : {"Roboto-Regular", "text", "title"})
    EXPECT_EQ(0u, graphics->GetFontPath(id).find("module:")) << id << ": " << graphics->GetFontPath(id);
  // Nowhere else to look: a module's context reads no font file.
  EXPECT_TRUE(graphics->GetFontFolders().empty());
  graphics->Draw();
  const PixelReader pixels = [graphics](int x, int y) { return graphics->GetCairo().GetPixel(x, y); };
  // Enough lit pixels in the title probe show the title text was drawn with the compiled-in font.
  EXPECT_GT(LitPixels(pixels, kTitleTextProbe), kTitleTextProbe.minLitPixels);
  CloseEditor(plug);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(empty);
}

namespace
{
// Returns a packed copy of width × height 32-bit pixels, so two frames can be compared exactly.
std::vector<std::uint32_t> PixelsOf(CairoBackend& cairo)
{
  cairo_surface_t* surface = cairo.Surface();
  // The flush makes pending drawing reach the image data before it is read.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
  {
    // Rows are copied one at a time because the stride may be wider than width × 4 bytes, and the
    // cast keeps y × stride from overflowing int.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}
} // namespace

// Frames that repaint only what changed leave the same picture as a whole frame of the same state:
// every control meeting a changed place is drawn again there, over a cleared background, and
// nothing beyond it is touched.
TEST_F(PictureFixture, FramesOfChangedPlacesOnlyLeaveTheSamePictureAsAWholeFrame)
{
  ASSERT_NE(nullptr, graphics);
  // The lambda takes a fresh snapshot of the whole surface at each call, one per frame the helper
  // compares.
  ExpectPartialFramesToMatchWholeFrames(*graphics, [this] { return PixelsOf(graphics->GetCairo()); });
}

TEST_F(PictureFixture, ASettledMeterRedrawnAloneLeavesTheSamePictureAsAWholeFrame)
{
  ASSERT_NE(nullptr, graphics);
  ExpectASettledMeterRedrawnAloneToMatchAWholeFrame(*graphics, [this] { return PixelsOf(graphics->GetCairo()); });
}
