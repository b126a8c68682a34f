/*
 * Reads and writes whole files in binary mode, reporting failures as text in error. Reading opens
 * at the end to learn the size, checks it against maxBytes, then seeks back and reads everything
 * in one call; writing truncates and writes the vector in one call.
 */
#include "tools/vst2host/FileBytes.h"

#include <fstream>

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes, std::string& error)
{
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
  {
    error = "cannot open " + path;
    return false;
  }
  // Opened at the end, the stream position is the file's size.
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > maxBytes)
  {
    error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  // bytes is sized before reading, so a refused or failed read may leave it resized.
  bytes.assign(static_cast<std::size_t>(size), 0);
  file.seekg(0);
  // An empty file skips the read and succeeds with an empty vector.
  if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), size))
  {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // An empty vector leaves a zero-length file.
  if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
  {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
