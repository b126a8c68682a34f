#pragma once

#include <filesystem>
#include <random>
#include <string>

// A file path in the temporary folder that no other test process uses; the file is removed when
// the object goes.
class TempPath
{
public:
  explicit TempPath(const std::string& stem)
  {
    std::random_device random;
    mPath = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()) + ".fxp");
  }
  ~TempPath()
  {
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
  }
  TempPath(const TempPath&) = delete;
  TempPath& operator=(const TempPath&) = delete;

  std::string Get() const { return mPath.string(); }

private:
  std::filesystem::path mPath;
};
