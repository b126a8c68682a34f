#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/IVKnobControl.h"
#include "editor/QVMeter.h"
#include "editor/QVMeterRadial.h"
#include "framework/graphics/linux/IGraphicsLinux.h"
#include "plugin/VardelQ5870.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
void ExpectColorNear(const IColor& expected, const IColor& actual, int tolerance, const char* what)
{
  EXPECT_NEAR(expected.A, actual.A, tolerance) << what;
  EXPECT_NEAR(expected.R, actual.R, tolerance) << what;
  EXPECT_NEAR(expected.G, actual.G, tolerance) << what;
  EXPECT_NEAR(expected.B, actual.B, tolerance) << what;
}

// The plug-in's own editor (offscreen: no parent window), with bass boost switched on.
struct PictureFixture : ::testing::Test
{
  PictureFixture()
  {
    plug.GetParam(kBassBoost)->Set(1.0);
    graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
    if (graphics)
      graphics->Draw();
  }
  ~PictureFixture() override { CloseEditor(plug); }

  IColor Pixel(float x, float y) const
  {
    return graphics->GetCairo().GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  }

  VardelQ5870 plug{InstanceInfo{}};
  IGraphicsLinux* graphics = nullptr;
};
} // namespace

TEST_F(PictureFixture, TheWholeEditorIsWrittenAsPng)
{
  ASSERT_NE(nullptr, graphics);
  EXPECT_EQ(800, graphics->GetCairo().PixelWidth());
  EXPECT_EQ(600, graphics->GetCairo().PixelHeight());
  const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/editor_test.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(graphics->GetCairo().WritePng(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_TRUE(graphics->GetCairo().Healthy());
}

TEST_F(PictureFixture, ThingsAPersonWouldSee)
{
  ASSERT_NE(nullptr, graphics);
  // Black background, opaque, between the panels.
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(5, 5), 0, "background");
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(400, 12), 0, "background above the equaliser");

  // The bass boost switch (276, 24, 336, 82) is on: its body below the label is orange, left of
  // the "ON" text.
  ExpectColorNear(IColor(255, 255, 205, 67), Pixel(284, 63), 2, "switch on");
  // The transient switch is off: dark grey.
  ExpectColorNear(IColor(255, 70, 70, 70), Pixel(472, 63), 2, "switch off");

  // The corner: translucent orange over black in its lower-right half, black in the other.
  ExpectColorNear(IColor(255, 128, 102, 34), Pixel(797, 597), 2, "corner");
  ExpectColorNear(IColor(255, 0, 0, 0), Pixel(783, 583), 0, "above the corner's diagonal");
}

TEST_F(PictureFixture, AKnobShowsItsOrangeValueArcUpToThePointer)
{
  ASSERT_NE(nullptr, graphics);
  // The input gain knob at its default, 0 dB: about a quarter of the sweep.
  IVKnobControl* knob = nullptr;
  for (int i = 0; i < graphics->NControls() && !knob; ++i)
  {
    if (graphics->GetControl(i)->GetParamIdx() == kInputGain)
      knob = dynamic_cast<IVKnobControl*>(graphics->GetControl(i));
  }
  ASSERT_NE(nullptr, knob);
  const IRECT widget = knob->GetWidgetBounds();
  const float pointerAngle = knob->AngleForValue(knob->GetValue());
  ASSERT_GT(pointerAngle, -100.f);
  const IVec2 onArc = PointOnCircle(widget.MW(), widget.MH(), knob->GetTrackRadius(), -115.f);
  ExpectColorNear(IColor(255, 255, 203, 67), Pixel(onArc.x, onArc.y), 3, "value arc");
  // Past the pointer only the translucent grey track shows.
  const IVec2 onTrack = PointOnCircle(widget.MW(), widget.MH(), knob->GetTrackRadius(), 90.f);
  ExpectColorNear(IColor(255, 35, 35, 35), Pixel(onTrack.x, onTrack.y), 3, "track");
}

TEST(EditorWindow, WithoutADisplayNoWindowOpensAndTheHostGetsNoEditor)
{
  ::unsetenv("DISPLAY");
  VardelQ5870 plug{InstanceInfo{}};
  auto* graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
  ASSERT_NE(nullptr, graphics);
  EXPECT_FALSE(graphics->OpenTopLevelWindow("VardelQ5870"));
  EXPECT_FALSE(graphics->WindowIsOpen());
  EXPECT_EQ(nullptr, graphics->GetWindow());
  // Offscreen it still draws.
  graphics->OnHostIdle();
  EXPECT_EQ(255, graphics->GetCairo().GetPixel(5, 5).A);
  CloseEditor(plug);

  AEffect* effect = &plug.GetAEffect();
  int parentWindow = 0;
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
  graphics->CreateTextEntry(IText(), IRECT(0, 0, 10, 10), "0.0", [&entered](const std::string&) { entered = true; });
  EXPECT_FALSE(entered);
}

TEST(EditorFonts, TheLinuxContextDrawsWithTheFontsCompiledIntoTheModule)
{
  // From an empty working folder, so that no "resources/fonts" beside it can serve.
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vq_editor_fonts_empty";
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);
  VardelQ5870 plug{InstanceInfo{}};
  auto* graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
  ASSERT_NE(nullptr, graphics);
  for (const char* id : {"Roboto-Regular", "text", "title"})
    EXPECT_EQ(0u, graphics->GetFontPath(id).find("module:")) << id << ": " << graphics->GetFontPath(id);
  graphics->Draw();
  // The title's text is drawn (grey on black): light pixels in its line.
  int lit = 0;
  for (int y = 532; y < 556; ++y)
    for (int x = 20; x < 300; ++x)
      lit += graphics->GetCairo().GetPixel(x, y).R > 100 ? 1 : 0;
  EXPECT_GT(lit, 200);
  CloseEditor(plug);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(empty);
}

namespace
{
std::vector<std::uint32_t> PixelsOf(CairoBackend& cairo)
{
  cairo_surface_t* surface = cairo.Surface();
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
  {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

IControl* ControlOf(IGraphics& graphics, int paramIdx)
{
  for (int i = 0; i < graphics.NControls(); ++i)
  {
    if (graphics.GetControl(i)->GetParamIdx() == paramIdx)
      return graphics.GetControl(i);
  }
  return nullptr;
}
} // namespace

// Frames that repaint only what changed leave the same picture as a whole frame of the same state:
// every control meeting a changed place is drawn again there, over a cleared background, and
// nothing beyond it is touched.
TEST_F(PictureFixture, FramesOfChangedPlacesOnlyLeaveTheSamePictureAsAWholeFrame)
{
  ASSERT_NE(nullptr, graphics);
  // A meter's picture follows how often it was drawn (its ballistics step with each frame); a
  // disabled meter shows the same picture every time.
  for (int i = 0; i < graphics->NControls(); ++i)
  {
    IControl* control = graphics->GetControl(i);
    if (dynamic_cast<QVMeter*>(control) || dynamic_cast<QVMeterRadial*>(control))
      control->SetDisabled(true);
  }
  const float scales[] = {1.f, 1.5f};
  for (float scale : scales)
  {
    graphics->SetDrawScale(scale);
    graphics->Draw();
    IControl* knob = ControlOf(*graphics, kInputGain);
    IControl* toggle = ControlOf(*graphics, kBassBoost);
    ASSERT_NE(nullptr, knob);
    ASSERT_NE(nullptr, toggle);
    knob->SetValue(0.8);
    knob->SetDirty(false);
    toggle->SetValue(0.0);
    toggle->SetDirty(false);
    const std::vector<IRECT> areas = graphics->OnPartialFrame();
    ASSERT_FALSE(areas.empty()) << scale;
    EXPECT_TRUE(areas[0].Contains(knob->GetRECT())) << scale;
    EXPECT_LT(areas[0].Area(), 0.1f * graphics->GetBounds().Area()) << scale;
    const std::vector<std::uint32_t> partial = PixelsOf(graphics->GetCairo());

    graphics->Draw();
    const std::vector<std::uint32_t> whole = PixelsOf(graphics->GetCairo());
    ASSERT_EQ(whole.size(), partial.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
      differing += whole[i] != partial[i] ? 1u : 0u;
    EXPECT_EQ(0u, differing) << "scale " << scale;
  }
}
