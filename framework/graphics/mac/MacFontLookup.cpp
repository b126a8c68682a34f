/*
 * Finds a layout's .ttf font file by trying the bundle's resource folder, then a shared folder
 * under the home folder's Music, then the name as given, and returns the first existing regular
 * file.
 */
#include "framework/graphics/mac/MacFontLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace
{
bool IsRegularFile(const std::string& path)
{
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as no file instead of
  // throwing, and an empty path is never looked up.
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

std::string Lowercase(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
} // namespace

std::string FindMacFontFile(const std::string& fileName, const std::string& bundleResourcePath,
                            const std::string& homeFolder, const std::string& sharedResourcesSubPath)
{
  const std::size_t dot = fileName.rfind('.');
  // "Knob.TTF" passes because the extension is lowercased first, while "Knob" or "Knob.otf" yields
  // empty.
  if (dot == std::string::npos || Lowercase(fileName.substr(dot + 1)) != "ttf")
    return {};
  const std::string withoutExtension = fileName.substr(0, dot);

  if (!bundleResourcePath.empty())
  {
    const std::string inBundle = bundleResourcePath + "/" + withoutExtension + ".ttf";
    if (IsRegularFile(inBundle))
      return inBundle;
  }

  if (!homeFolder.empty())
  {
    const std::size_t slash = withoutExtension.rfind('/');
    // For "fonts/Roboto-Regular.ttf" the leaf is "Roboto-Regular", while the bundle step above
    // keeps the "fonts/" folder.
    const std::string leaf = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
    const std::string inMusic = homeFolder + "/Music/" + sharedResourcesSubPath + "/Resources/" + leaf + ".ttf";
    if (IsRegularFile(inMusic))
      return inMusic;
  }

  // A relative fileName is resolved against the process's working directory.
  if (IsRegularFile(fileName))
    return fileName;
  return {};
}
