// The Linux module carries its fonts: copied alone into an empty folder and opened by a host in a
// separate process that cannot see the source tree's font folder, its editor still draws its text.
// The process gets a virtual X display of the test's own (Xvfb) and a mount namespace in which an
// empty folder lies over the source tree's fonts (unshare); without either the test is skipped.
#if !defined(_WIN32)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "tests/editor/EditorPictureProbes.h"
#include "tests/support/VirtualDisplay.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kFontFiles[] = {"Roboto-Regular.ttf", "TitilliumWeb-Regular.ttf", "Oxanium-Medium.ttf"};

// Runs argv with the environment given (added to this process's) and waits for it; its output goes
// to logPath. The exit status, or -1 when it did not run or exit normally.
int RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& logPath)
{
  const pid_t pid = fork();
  if (pid < 0)
    return -1;
  if (pid == 0)
  {
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0)
    {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    for (const std::string& setting : environment)
      putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

std::string ReadText(const std::string& path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
  TemporaryFolder()
  {
    std::string pattern = (fs::temp_directory_path() / "vq_copied_module_XXXXXX").string();
    if (mkdtemp(pattern.data()))
      mPath = pattern;
  }
  ~TemporaryFolder()
  {
    std::error_code ignored;
    if (!mPath.empty())
      fs::remove_all(mPath, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& Path() const { return mPath; }

private:
  fs::path mPath;
};

struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  bool Load(const std::string& path)
  {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data)
      return false;
    rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
    stbi_image_free(data);
    return true;
  }
  IColor At(int x, int y) const
  {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3u];
    return IColor(255, p[0], p[1], p[2]);
  }
};

bool CanHideFolders()
{
  return RunProcess({"unshare", "--user", "--map-root-user", "--mount", "true"}, {}, "/dev/null") == 0;
}
} // namespace

TEST(CopiedModuleFonts, TheEditorOfTheModuleAloneInAnEmptyFolderDrawsItsText)
{
  const fs::path sourceFonts = VQ_FONT_SOURCE_DIR;
  for (const char* font : kFontFiles)
  {
    if (!fs::exists(sourceFonts / font))
      GTEST_SKIP() << font << " was not fetched (scripts/fetch-fonts), so the module carries no copy of it";
  }
  if (!CanHideFolders())
    GTEST_SKIP() << "no user and mount namespaces (unshare) to hide the source tree's fonts from the host";
  VirtualDisplay display;
  if (display.Name().empty())
    GTEST_SKIP() << "no virtual X display (Xvfb) for the editor's window";

  TemporaryFolder root;
  ASSERT_FALSE(root.Path().empty());
  const fs::path plugins = root.Path() / "plugins";
  const fs::path blank = root.Path() / "blank";
  const fs::path picturePath = root.Path() / "editor.png";
  const fs::path logPath = root.Path() / "host.log";
  fs::create_directories(plugins);
  fs::create_directories(blank);
  fs::copy_file(VQ_PLUGIN_MODULE, plugins / "VardelQ5870.so");

  // In the host's namespace the source tree's font folder is empty (checked there before the host
  // starts), the working folder holds only the module, and there is no "fonts" folder beside it.
  const std::string script =
    "mount --bind \"$1\" \"$2\" && test ! -e \"$2/Roboto-Regular.ttf\" && cd \"$3\" && "
    "exec \"$4\" editor ./VardelQ5870.so --png \"$5\" --seconds 1";
  const int status = RunProcess({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh",
                                 blank.string(), sourceFonts.string(), plugins.string(), VQ_VST2HOST,
                                 picturePath.string()},
                                {"DISPLAY=" + display.Name(), "ASAN_OPTIONS=detect_leaks=0"}, logPath.string());
  ASSERT_EQ(0, status) << ReadText(logPath.string());
  EXPECT_NE(std::string::npos, ReadText(logPath.string()).find("editor open: 800 x 600 pixels"));

  Picture picture;
  ASSERT_TRUE(picture.Load(picturePath.string()));
  ASSERT_EQ(800, picture.width);
  ASSERT_EQ(600, picture.height);
  const PixelReader pixel = [&picture](int x, int y) { return picture.At(x, y); };
  EXPECT_EQ(COLOR_BLACK, pixel(5, 5)) << "the black background";
  // The title line: grey glyphs on black, where a module without its fonts draws nothing.
  EXPECT_GT(LitPixels(pixel, kTitleTextProbe), kTitleTextProbe.minLitPixels) << "the title's text";
}
#endif
