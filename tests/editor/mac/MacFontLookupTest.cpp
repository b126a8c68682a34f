/*
 * Tests FindMacFontFile, which takes a font file name, a bundle resource folder, a home folder and
 * a shared-resources folder name, and returns the path of the font it finds or an empty string.
 * The fixture lays out a temporary tree in which home/Music/VardelQ5870/Resources is the shared
 * place. The tests show the search order (bundle, then music folder, then the name as a plain
 * path), that only a .ttf extension in any letter case is accepted, how folders in the name are
 * kept or dropped, and that missing places are skipped.
 */
#include "framework/graphics/mac/MacFontLookup.h"
#include "tests/editor/mac/TempTree.h"

#include <gtest/gtest.h>

namespace
{
// A bundle's resource folder, a home folder with the shared-resources folder, and a plain folder.
struct Places : ::testing::Test
{
  std::string Bundle() const { return tree.Path("Bundle.vst/Contents/Resources"); }
  std::string Home() const { return tree.Path("home"); }
  static constexpr const char* kMusic = "home/Music/VardelQ5870/Resources/";

  // The bundle and home folders are passed without a trailing '/'.
  std::string Find(const std::string& fileName) const { return FindMacFontFile(fileName, Bundle(), Home(), "VardelQ5870"); }

  TempTree tree;
};

TEST_F(Places, TheExtensionMustBeTtfInAnyCaseAndIsLookedUpAsTtf)
{
  tree.Put("Bundle.vst/Contents/Resources/Roboto.ttf");
  tree.Put("Bundle.vst/Contents/Resources/Roboto.otf");
  tree.Put("Bundle.vst/Contents/Resources/Roboto");
  tree.Put("plain/Roboto.otf");
  struct Case
  {
    std::string fileName;
    bool found;
  };
  const Case cases[] = {
    {"Roboto.ttf", true},
    {"Roboto.TTF", true},
    {"Roboto.tTf", true},
    {"Roboto.otf", false},
    {tree.Path("plain/Roboto.otf"), false},
    {"Roboto", false},
    {"Roboto.ttf.bak", false},
    {"Roboto.", false},
    {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.fileName), c.found ? Bundle() + "/Roboto.ttf" : "") << c.fileName;
}

TEST_F(Places, TheBundleWinsOverTheMusicFolderAndTheMusicFolderOverThePlainPath)
{
  const std::string plain = tree.Path("plain/Roboto.ttf");
  tree.Put("Bundle.vst/Contents/Resources/Roboto.ttf");
  tree.Put(std::string(kMusic) + "Roboto.ttf");
  tree.Put("plain/Roboto.ttf");

  // The layout names its fonts by file name; a full path reaches the plain-path step with its name.
  EXPECT_EQ(Find("Roboto.ttf"), Bundle() + "/Roboto.ttf");
  // Appended to the bundle, the full path names no file there; the music folder takes only its
  // last component, Roboto.ttf, so it wins over the plain path.
  EXPECT_EQ(Find(plain), tree.Path(std::string(kMusic) + "Roboto.ttf"));
  tree.Remove("Bundle.vst/Contents/Resources/Roboto.ttf");
  EXPECT_EQ(Find("Roboto.ttf"), tree.Path(std::string(kMusic) + "Roboto.ttf"));
  tree.Remove(std::string(kMusic) + "Roboto.ttf");
  EXPECT_EQ(Find("Roboto.ttf"), "");
  EXPECT_EQ(Find(plain), plain);
  tree.Remove("plain/Roboto.ttf");
  EXPECT_EQ(Find(plain), "");
}

TEST_F(Places, TheBundleKeepsTheNamesFoldersTheMusicFolderTakesItsLastComponent)
{
  tree.Put("Bundle.vst/Contents/Resources/fonts/Roboto.ttf");
  EXPECT_EQ(Find("fonts/Roboto.ttf"), Bundle() + "/fonts/Roboto.ttf");
  tree.Remove("Bundle.vst/Contents/Resources/fonts");

  tree.Put(std::string(kMusic) + "fonts/Roboto.ttf");
  // The music folder drops the name's folders, so it looks for Roboto.ttf directly in the music
  // folder, which is not there yet.
  EXPECT_EQ(Find("fonts/Roboto.ttf"), "");
  tree.Put(std::string(kMusic) + "Roboto.ttf");
  // The name's .TTF is looked up as .ttf.
  EXPECT_EQ(Find("fonts/Roboto.TTF"), tree.Path(std::string(kMusic) + "Roboto.ttf"));
}

TEST_F(Places, PlacesThatAreNotThereAreSkipped)
{
  tree.Put("plain/Roboto.ttf");
  tree.Put(std::string(kMusic) + "Roboto.ttf");
  const std::string plain = tree.Path("plain/Roboto.ttf");
  // No bundle installed, no home folder: only the plain path is left.
  EXPECT_EQ(FindMacFontFile("Roboto.ttf", "", "", "VardelQ5870"), "");
  EXPECT_EQ(FindMacFontFile(plain, "", "", "VardelQ5870"), plain);
  EXPECT_EQ(FindMacFontFile("Roboto.ttf", "", Home(), "VardelQ5870"), tree.Path(std::string(kMusic) + "Roboto.ttf"));
  // Another shared-resources folder is another place.
  EXPECT_EQ(FindMacFontFile("Roboto.ttf", "", Home(), "Other"), "");
  // A folder with the font's name is no font.
  tree.MakeFolder("Bundle.vst/Contents/Resources/Roboto.ttf");
  // The folder named Roboto.ttf in the bundle is passed over, so the music folder's file is found.
  EXPECT_EQ(Find("Roboto.ttf"), tree.Path(std::string(kMusic) + "Roboto.ttf"));
}
} // namespace
