// The plug-in's make-graphics function as the macOS build has it, on the stand-in macOS view.

#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/ITextControl.h"
#include "framework/graphics/mac/IGraphicsMac.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "plugin/PluginConfig.h"
#include "plugin/VardelQ5870.h"
#include "tests/editor/mac/TempTree.h"

#if !defined(_WIN32)
#include "framework/graphics/linux/IGraphicsLinux.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Parallel to kFontIDs: the file at index i holds the font with ID i, and the tests rely on that
// order.
const char* const kFontFiles[] = {"Roboto-Regular.ttf", "TitilliumWeb-Regular.ttf", "Oxanium-Medium.ttf"};
const char* const kFontIDs[] = {"Roboto-Regular", "text", "title"};

// Makes the view without opening the editor, so no layout runs; if it is not an IGraphicsMac, the
// failure is recorded, the object is deleted and an empty pointer is returned.
std::unique_ptr<IGraphicsMac> MakeView(VardelQ5870& plug)
{
  IGraphics* graphics = plug.CreateEditorGraphics();
  auto* view = dynamic_cast<IGraphicsMac*>(graphics);
  EXPECT_NE(view, nullptr);
  if (!view)
    delete graphics;
  return std::unique_ptr<IGraphicsMac>(view);
}

// Opens plug's editor on its own macOS view, which finds resources in places.
IGraphics* OpenWithPlaces(VardelQ5870& plug, const MacResourcePlaces& places)
{
  // The previous make function is captured by value. mMakeGraphicsFunc stays wrapped afterwards,
  // so a second call wraps the wrapper: both set places on the same view, and the outer one sets
  // them last.
  const auto make = plug.mMakeGraphicsFunc;
  plug.mMakeGraphicsFunc = [make, places] {
    IGraphics* graphics = make();
    if (auto* view = dynamic_cast<IGraphicsMac*>(graphics))
      view->SetResourcePlaces(places);
    return graphics;
  };
  return OpenEditor(plug);
}

TEST(MacEditorGraphicsTest, TheViewIs800By600AtScale1AndAsksFor60FramesPerSecond)
{
  VardelQ5870 plug{InstanceInfo{}};
  const std::unique_ptr<IGraphicsMac> view = MakeView(plug);
  ASSERT_TRUE(view);
  const IGraphicsMac::ConstructionArgs& args = view->GetConstructionArgs();
  // The construction arguments and the view's own getters are both checked, so a view that ignored
  // its arguments would fail.
  EXPECT_EQ(args.delegate, &plug);
  EXPECT_EQ(args.width, 800);
  EXPECT_EQ(args.height, 600);
  EXPECT_EQ(args.fps, 60);
  EXPECT_EQ(args.scale, 1.f);
  EXPECT_EQ(view->Width(), 800);
  EXPECT_EQ(view->Height(), 600);
  EXPECT_EQ(view->FPS(), 60);
  EXPECT_EQ(view->GetDrawScale(), 1.f);
  EXPECT_EQ(view->GetDelegate(), &plug);
  // Nothing laid out yet: that is the layout function's job.
  EXPECT_EQ(view->NControls(), 0);
}

TEST(MacEditorGraphicsTest, TheViewGetsTheConfigurationsBundleIdentifierAndTheSharedFolder)
{
  VardelQ5870 plug{InstanceInfo{}};
  const std::unique_ptr<IGraphicsMac> view = MakeView(plug);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetBundleID(), "com.vardel.vst.VardelQ5870");
  EXPECT_EQ(view->GetBundleID(), plug.GetBundleID());
  EXPECT_EQ(view->GetSharedResourcesSubPath(), "VardelQ5870");
}

// The bundle installed under the plug-in's identifier, with the three fonts in its resources, and
// a home folder whose shared-resources folder is empty.
struct InstalledBundle : ::testing::Test
{
  InstalledBundle()
  {
    // The three fonts are copied from the project's font folder into the bundle's resources.
    for (const char* file : kFontFiles)
      tree.Copy(std::string(VQ_FONT_SOURCE_DIR) + "/" + file, std::string(kResources) + file);
    // The shared-resources folder exists but is empty, so it can serve no font until a test fills
    // it.
    tree.MakeFolder("home/Music/VardelQ5870/Resources");
  }

  MacResourcePlaces Places(const std::string& installedID) const
  {
    MacResourcePlaces places;
    const std::string resources = tree.Path(kResources);
    // Only the installed identifier gets the resources folder; any other bundle ID gets an empty
    // string, as for a bundle that is not installed.
    places.bundleResourcePath = [installedID, resources](const std::string& bundleID) {
      // Path keeps the trailing '/' of kResources, and substr drops it: ".../Contents/Resources/"
      // becomes ".../Contents/Resources".
      return bundleID == installedID ? resources.substr(0, resources.size() - 1) : std::string();
    };
    places.homeFolder = tree.Path("home");
    return places;
  }

  static constexpr const char* kResources = "VardelQ5870.vst/Contents/Resources/";
  TempTree tree;
  VardelQ5870 plug{InstanceInfo{}};
};

TEST_F(InstalledBundle, AllThreeFontsLoadFromTheBundleWhileTheMusicFolderIsEmpty)
{
  IGraphics* graphics = OpenWithPlaces(plug, Places(kMacBundleID));
  ASSERT_TRUE(graphics);
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_TRUE(graphics->HasFont(kFontIDs[i])) << kFontIDs[i];
    EXPECT_EQ(graphics->GetFontPath(kFontIDs[i]), tree.Path(kResources) + kFontFiles[i]) << kFontIDs[i];
    EXPECT_TRUE(static_cast<RecordingBackend&>(graphics->GetBackend()).HasFont(kFontIDs[i])) << kFontIDs[i];
  }
  CloseEditor(plug);
}

TEST_F(InstalledBundle, UnderAnotherIdentifierTheFontsComeFromTheMusicFolderOrNowhere)
{
  // Under another identifier there is no bundle folder, and the music folder is still empty, so no
  // font loads.
  IGraphics* graphics = OpenWithPlaces(plug, Places("com.example.other"));
  ASSERT_TRUE(graphics);
  for (const char* id : kFontIDs)
    EXPECT_FALSE(graphics->HasFont(id)) << id;
  CloseEditor(plug);

  for (const char* file : kFontFiles)
    tree.Copy(tree.Path(kResources) + file, std::string("home/Music/VardelQ5870/Resources/") + file);
  graphics = OpenWithPlaces(plug, Places("com.example.other"));
  ASSERT_TRUE(graphics);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(graphics->GetFontPath(kFontIDs[i]), tree.Path("home/Music/VardelQ5870/Resources/") + kFontFiles[i]);
  CloseEditor(plug);
}

// Everything the layout decides about a control. A text control's width follows its text as the
// view's fonts measure it, about the centre the layout gave it; the stand-in view measures text
// without fonts, so for those the centre and the vertical extent are compared.
struct PlacedControl
{
  std::string type;
  IRECT rect;
  int tag;
  int paramIdx;
  bool hidden;
  bool sizedToText;

  // Text controls compare only their horizontal centre (within 1e-3) and their top and bottom;
  // widths are ignored. For example, [100, 10, 140, 30] equals [90, 10, 150, 30], since both
  // centres are 120. Every other control must match its rect exactly.
  bool operator==(const PlacedControl& other) const
  {
    const bool samePlace = sizedToText ? std::abs(rect.MW() - other.rect.MW()) < 1e-3f && rect.T == other.rect.T &&
                                           rect.B == other.rect.B
                                       : rect == other.rect;
    return type == other.type && samePlace && tag == other.tag && paramIdx == other.paramIdx &&
           hidden == other.hidden && sizedToText == other.sizedToText;
  }
};

// Used by gtest to print a failing comparison; sizedToText is not printed.
std::ostream& operator<<(std::ostream& out, const PlacedControl& c)
{
  return out << c.type << " [" << c.rect.L << ", " << c.rect.T << ", " << c.rect.R << ", " << c.rect.B << "] tag "
             << c.tag << " param " << c.paramIdx << (c.hidden ? " hidden" : "");
}

std::vector<PlacedControl> Placement(IGraphics& graphics)
{
  std::vector<PlacedControl> placed;
  // Controls are gathered in ForAllControls order, so the two views are compared control by
  // control in that order.
  graphics.ForAllControls([&](IControl& control) {
    // sizedToText holds only for exactly ITextControl, not for types derived from it.
    placed.push_back({typeid(control).name(), control.GetRECT(), control.GetTag(), control.GetParamIdx(),
                      control.IsHidden(), typeid(control) == typeid(ITextControl)});
  });
  return placed;
}

TEST(MacEditorGraphicsTest, TheLayoutOnTheMacViewPlacesEveryControlAsOnLinux)
{
  VardelQ5870 macPlug{InstanceInfo{}};
  IGraphics* macView = OpenEditor(macPlug);
  ASSERT_TRUE(dynamic_cast<IGraphicsMac*>(macView));

  // The reference: the Linux view where there is one, else a plain context of the same size.
  VardelQ5870 referencePlug{InstanceInfo{}};
  // The reference uses the same 800 × 600, 60 fps, scale-1 arguments as the macOS view, so any
  // difference comes from the view type.
  referencePlug.mMakeGraphicsFunc = [&referencePlug]() -> IGraphics* {
#if defined(_WIN32)
    auto* graphics = new IGraphics(std::make_unique<RecordingBackend>(), 800, 600, 60, 1.f);
    graphics->SetDelegate(&referencePlug);
    return graphics;
#else
    return new IGraphicsLinux(referencePlug, 800, 600, 60, 1.f);
#endif
  };
  IGraphics* referenceView = OpenEditor(referencePlug);
  ASSERT_TRUE(referenceView);

  const std::vector<PlacedControl> onMac = Placement(*macView);
  const std::vector<PlacedControl> reference = Placement(*referenceView);
  // Requiring more than 30 controls keeps two empty layouts from matching trivially.
  ASSERT_GT(reference.size(), 30u);
  ASSERT_EQ(onMac.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_EQ(onMac[i], reference[i]) << "control " << i;
  // Besides the controls, the corner resizer and the scale limits must match as well.
  ASSERT_TRUE(macView->GetCornerResizer());
  EXPECT_EQ(macView->GetResizerMode(), referenceView->GetResizerMode());
  EXPECT_EQ(macView->GetMinScale(), referenceView->GetMinScale());
  EXPECT_EQ(macView->GetMaxScale(), referenceView->GetMaxScale());

  CloseEditor(macPlug);
  CloseEditor(referencePlug);
}
} // namespace
