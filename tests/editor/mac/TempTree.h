#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

// A folder tree in the temporary folder that no other test process uses, removed when the object
// goes. Paths are relative to its root and use '/'.
class TempTree
{
public:
  TempTree()
  {
    std::random_device random;
    mRoot = std::filesystem::temp_directory_path() / ("vq-mac-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(mRoot);
  }
  ~TempTree()
  {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The full path of relative, with '/' separators.
  std::string Path(const std::string& relative = "") const
  {
    return (mRoot / relative).generic_string();
  }

  // Writes text to the file at relative, making its folders.
  void Put(const std::string& relative, const std::string& text = "font") const
  {
    const std::filesystem::path path = mRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  void Copy(const std::string& source, const std::string& relative) const
  {
    const std::filesystem::path path = mRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
  }

  void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(mRoot / relative); }

  void Remove(const std::string& relative) const
  {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot / relative, ignored);
  }

private:
  std::filesystem::path mRoot;
};
