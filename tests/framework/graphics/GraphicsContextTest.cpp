/*
 * Tests the IGraphics context on the recording backend. It checks that size, scale and frame rate
 * reach the backend and that window resizing in scale and size modes keeps to the size
 * constraints. It also checks that tooltips turn on mouse-over, that bad constructor arguments are
 * sanitised, and that fonts load only from added folders and only from files with a font
 * signature. TempFolder gives each test fresh folders on disk and removes them afterwards.
 * FindFontFile and IsFontData are also tested directly.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/FontFiles.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
struct ContextFixture : ::testing::Test
{
  ContextFixture()
  {
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), 800, 600, 60, 1.f);
  }

  RecordingBackend* recorder = nullptr;
  std::unique_ptr<IGraphics> graphics;
};

// A folder of its own under the temporary directory, removed afterwards; a test with several names
// each.
struct TempFolder
{
  explicit TempFolder(const std::string& name = "folder")
  {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The path joins the test name and the given name, so folders never collide; remove_all first
    // clears anything left from an earlier run.
    path = std::filesystem::temp_directory_path() / ("vq_fonts_" + std::string(info->name()) + "_" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder()
  {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  // A file that starts like a TrueType font (sfnt version 1.0) and is padded to size bytes.
  std::string WriteFakeFont(const std::string& name, std::size_t size = 64) const
  {
    std::string bytes(size, '\0');
    // The file starts with the bytes 0, 1, 0, 0 and is padded with zeros.
    bytes[1] = '\x01';
    const std::filesystem::path file = path / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

  std::filesystem::path path;
};
} // namespace

TEST_F(ContextFixture, SizeScaleAndFrameRate)
{
  EXPECT_EQ(800, graphics->Width());
  EXPECT_EQ(600, graphics->Height());
  EXPECT_EQ(IRECT(0.f, 0.f, 800.f, 600.f), graphics->GetBounds());
  EXPECT_FLOAT_EQ(1.f, graphics->GetDrawScale());
  EXPECT_EQ(60, graphics->FPS());
  EXPECT_EQ(800, recorder->TargetWidth());
  EXPECT_EQ(600, recorder->TargetHeight());
  EXPECT_FLOAT_EQ(1.f, recorder->TargetScale());
}

TEST_F(ContextFixture, DraggingTheCornerInScaleModeChangesOnlyTheScale)
{
  // Width 400..1600 and height 300..1200 against 800 x 600 give scales from 0.5 to 2.
  graphics->SetSizeConstraints(400, 1600, 300, 1200);
  graphics->SetResizerMode(EUIResizerMode::Scale);
  EXPECT_FLOAT_EQ(0.5f, graphics->GetMinScale());
  EXPECT_FLOAT_EQ(2.f, graphics->GetMaxScale());

  // The smaller ratio wins: 1200 / 800 = 1.5 and 1000 / 600 ≈ 1.67, so the scale is 1.5 and the
  // window is 1200 x 900, while the logical size stays 800 x 600.
  graphics->ResizeFromWindowSize(1200.f, 1000.f);
  EXPECT_FLOAT_EQ(1.5f, graphics->GetDrawScale());
  EXPECT_EQ(800, graphics->Width());
  EXPECT_EQ(600, graphics->Height());
  EXPECT_EQ(1200, graphics->WindowWidth());
  EXPECT_EQ(900, graphics->WindowHeight());
  EXPECT_FLOAT_EQ(1.5f, recorder->TargetScale());

  // 5000 is capped at scale 2, and 10 is raised to 0.5.
  graphics->ResizeFromWindowSize(5000.f, 5000.f);
  EXPECT_FLOAT_EQ(2.f, graphics->GetDrawScale());
  graphics->ResizeFromWindowSize(10.f, 10.f);
  EXPECT_FLOAT_EQ(0.5f, graphics->GetDrawScale());
  // The expected 0.5 is both the previous scale and the minimum; the width stays 800.
  graphics->ResizeFromWindowSize(-1.f, 700.f);
  EXPECT_FLOAT_EQ(0.5f, graphics->GetDrawScale());
  EXPECT_EQ(800, graphics->Width());
}

TEST_F(ContextFixture, DraggingTheCornerInSizeModeResizesTheEditor)
{
  graphics->SetSizeConstraints(400, 1600, 300, 1200);
  graphics->SetResizerMode(EUIResizerMode::Size);
  // In size mode the width of 1000 is within limits, the height of 200 is raised to 300, and the
  // scale stays 1 while the backend target follows the new width.
  graphics->ResizeFromWindowSize(1000.f, 200.f);
  EXPECT_EQ(1000, graphics->Width());
  EXPECT_EQ(300, graphics->Height());
  EXPECT_FLOAT_EQ(1.f, graphics->GetDrawScale());
  EXPECT_EQ(1000, recorder->TargetWidth());
}

TEST_F(ContextFixture, TooltipsSwitchMouseOverTrackingOn)
{
  EXPECT_FALSE(graphics->TooltipsEnabled());
  EXPECT_FALSE(graphics->MouseOverEnabled());
  // Enabling tooltips turns mouse-over on, and disabling them leaves it on.
  graphics->EnableTooltips(true);
  EXPECT_TRUE(graphics->TooltipsEnabled());
  EXPECT_TRUE(graphics->MouseOverEnabled());
  graphics->EnableTooltips(false);
  EXPECT_TRUE(graphics->MouseOverEnabled());
}

TEST(IGraphics, NeedsABackEndAndSanitisesItsSize)
{
  EXPECT_THROW(IGraphics(nullptr, 800, 600), std::invalid_argument);
  // Width 0, height -5 and 0 fps each become 1, and a NaN scale becomes 1.
  IGraphics graphics(std::make_unique<RecordingBackend>(), 0, -5, 0, std::nanf(""));
  EXPECT_EQ(1, graphics.Width());
  EXPECT_EQ(1, graphics.Height());
  EXPECT_EQ(1, graphics.FPS());
  EXPECT_FLOAT_EQ(1.f, graphics.GetDrawScale());
}

TEST_F(ContextFixture, LoadFontFindsTheFileInAFontFolderAndRegistersTheID)
{
  TempFolder folder;
  // 100 bytes, which the LoadFont call records as its one value.
  const std::string file = folder.WriteFakeFont("Titillium.ttf", 100);
  graphics->AddFontFolder(folder.path.string());

  // The bare name is found in the added folder and registered under the ID "text".
  ASSERT_TRUE(graphics->LoadFont("text", "Titillium.ttf"));
  EXPECT_TRUE(graphics->HasFont("text"));
  EXPECT_EQ(std::filesystem::path(file), std::filesystem::path(graphics->GetFontPath("text")));
  const std::vector<DrawCall> loads = recorder->CallsOf(EDrawOp::LoadFont);
  ASSERT_EQ(1u, loads.size());
  EXPECT_EQ("text", loads[0].text);
  EXPECT_EQ(std::vector<float>{100.f}, loads[0].values);
}

TEST_F(ContextFixture, LoadFontAcceptsTheExtensionInAnyCaseAndRefusesOthers)
{
  TempFolder folder;
  folder.WriteFakeFont("Title.ttf");
  folder.WriteFakeFont("Title.otf");
  graphics->AddFontFolder(folder.path.string());
  // .TTF matches .ttf, but .otf is refused even though the file exists with the same signature.
  EXPECT_TRUE(graphics->LoadFont("title", "Title.TTF"));
  EXPECT_FALSE(graphics->LoadFont("other", "Title.otf"));
  EXPECT_FALSE(graphics->LoadFont("missing", "Missing.ttf"));
  // An empty ID fails although the file exists.
  EXPECT_FALSE(graphics->LoadFont("", "Title.ttf"));
  EXPECT_FALSE(graphics->LoadFont("title", nullptr));
  EXPECT_FALSE(graphics->HasFont("other"));
  EXPECT_FALSE(graphics->HasFont("missing"));
}

TEST_F(ContextFixture, LoadFontRefusesFilesThatAreNoFonts)
{
  TempFolder folder;
  const std::filesystem::path text = folder.path / "Fake.ttf";
  // The file opens with letters instead of a signature, so it is refused before any backend call.
  std::ofstream(text) << "this is not a font, only text in a file";
  graphics->AddFontFolder(folder.path.string());
  EXPECT_FALSE(graphics->LoadFont("fake", "Fake.ttf"));
  EXPECT_FALSE(graphics->HasFont("fake"));
  EXPECT_EQ(0, recorder->Count(EDrawOp::LoadFont));
}

// What the modules' contexts start from: the fonts they carry and nothing else. A bare context
// reads no font file of its own accord, neither the editor's fonts in the project's font folder
// nor a font in the working folder or in a "resources/fonts" under it.
TEST_F(ContextFixture, ANewContextLooksInNoFolderForItsFonts)
{
  TempFolder working;
  working.WriteFakeFont("Roboto-Regular.ttf");
  std::filesystem::create_directories(working.path / "resources" / "fonts");
  working.WriteFakeFont("resources/fonts/TitilliumWeb-Regular.ttf");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The working folder is switched to one holding fonts, including a resources/fonts subfolder, to
  // show that neither is searched.
  std::filesystem::current_path(working.path);

  EXPECT_TRUE(graphics->GetFontFolders().empty());
  for (const char* file : {"Roboto-Regular.ttf", "TitilliumWeb-Regular.ttf", "Oxanium-Medium.ttf"})
    EXPECT_FALSE(graphics->LoadFont("font", file)) << file << " read from " << graphics->GetFontPath("font");
  EXPECT_EQ(0, recorder->Count(EDrawOp::LoadFont));

  // Restored so that later tests run in the original folder.
  std::filesystem::current_path(previous);
}

TEST(FontFiles, SearchOrderFoldersThenTheNameItself)
{
  TempFolder first("first");
  TempFolder second("second");
  first.WriteFakeFont("A.ttf");
  const std::string inSecond = second.WriteFakeFont("B.ttf");
  // B.ttf is missing from the first folder and found in the second, so the folders are searched in
  // order.
  EXPECT_EQ(std::filesystem::path(inSecond),
            std::filesystem::path(FindFontFile("B.ttf", {first.path.string(), second.path.string()})));
  // The name's folder part is ignored when searching the folders.
  EXPECT_EQ(std::filesystem::path(first.path / "A.ttf"),
            std::filesystem::path(FindFontFile("somewhere/else/A.ttf", {first.path.string()})));
  // A full path is found as it stands.
  EXPECT_EQ(std::filesystem::path(inSecond), std::filesystem::path(FindFontFile(inSecond, {})));
  // A relative one is not looked for in the working folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(second.path);
  // The working folder holds B.ttf, yet the relative name finds nothing.
  EXPECT_EQ("", FindFontFile("B.ttf", {}));
  std::filesystem::current_path(previous);
  // A name without an extension does not match A.ttf.
  EXPECT_EQ("", FindFontFile("A", {first.path.string()}));
}

TEST(FontFiles, RecognisesFontSignatures)
{
  // Only the first four bytes are set, and the remaining eight are zero.
  const unsigned char trueType[12] = {0, 1, 0, 0};
  const unsigned char openType[12] = {'O', 'T', 'T', 'O'};
  const unsigned char png[12] = {0x89, 'P', 'N', 'G'};
  EXPECT_TRUE(IsFontData(trueType, sizeof(trueType)));
  EXPECT_TRUE(IsFontData(openType, sizeof(openType)));
  EXPECT_FALSE(IsFontData(png, sizeof(png)));
  // The signature bytes alone, 4 long, are refused.
  EXPECT_FALSE(IsFontData(trueType, 4));
  // A null pointer is refused whatever length is given.
  EXPECT_FALSE(IsFontData(nullptr, 100));
}
