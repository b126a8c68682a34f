/*
 * Finds and loads TrueType font files. FindFontFile accepts only names ending in .ttf in any
 * letter case, looks for the bare file name in each folder in order, then takes the name itself if
 * it is an absolute path to a file. ReadFontFile reads a whole file within a size limit and keeps
 * it only if IsFontData recognizes its first four bytes.
 */
#include "framework/graphics/FontFiles.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace
{
bool IsRegularFile(const std::filesystem::path& path)
{
  std::error_code error;
  // The error_code overload gives false for missing or unreadable paths instead of throwing.
  return std::filesystem::is_regular_file(path, error);
}

bool HasTrueTypeExtension(const std::string& fileName)
{
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos)
    return false;
  std::string extension = fileName.substr(dot + 1);
  // Lowercasing lets "Font.TTF" pass as well as "Font.ttf".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == "ttf";
}
} // namespace

std::string FindFontFile(const std::string& fileName, const std::vector<std::string>& folders)
{
  if (!HasTrueTypeExtension(fileName))
    return std::string();
  const std::filesystem::path named(fileName);
  // Drops any folder part and sets the extension's case: "dir/Font.TTF" becomes "Font.ttf".
  const std::filesystem::path leaf = named.filename().replace_extension(".ttf");
  for (const std::string& folder : folders)
  {
    // An empty folder would turn the candidate into a path relative to the working directory.
    if (folder.empty())
      continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / leaf;
    if (IsRegularFile(candidate))
      return candidate.string();
  }
  if (named.is_absolute() && IsRegularFile(named))
    return named.string();
  return std::string();
}

bool IsFontData(const unsigned char* data, std::size_t size)
{
  if (!data || size < 12)
    return false;
  static const unsigned char kTrueType[4] = {0x00, 0x01, 0x00, 0x00};
  // Accepts four signatures: 00 01 00 00, "true", "OTTO" and "ttcf".
  return std::memcmp(data, kTrueType, 4) == 0 || std::memcmp(data, "true", 4) == 0 ||
         std::memcmp(data, "OTTO", 4) == 0 || std::memcmp(data, "ttcf", 4) == 0;
}

bool ReadFontFile(const std::string& path, std::vector<unsigned char>& data)
{
  data.clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Errors, empty files and files above kMaxFontFileBytes fail before the file is opened.
  if (error || size == 0 || size > kMaxFontFileBytes)
    return false;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  data.resize(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
  // On a short read or an unknown signature data is cleared, so the caller never sees partial
  // contents.
  if (file.gcount() != static_cast<std::streamsize>(size) || !IsFontData(data.data(), data.size()))
  {
    data.clear();
    return false;
  }
  return true;
}
