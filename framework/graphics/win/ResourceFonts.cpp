/*
 * Reads a font file out of a module's RCDATA resources into a byte vector, rejecting empty or
 * oversized resources.
 */
#include "framework/graphics/win/ResourceFonts.h"

#include "framework/graphics/FontFiles.h"
#include "framework/graphics/win/WideText.h"

bool LoadResourceFont(HMODULE module, const std::string& fileName, std::vector<unsigned char>& data)
{
  // Cleared first, so every failing return leaves data empty.
  data.clear();
  if (!module || fileName.empty())
    return false;
  const std::wstring name = ToWide(fileName);
  HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found)
    return false;
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // A resource of zero bytes or above kMaxFontFileBytes counts as missing.
  if (!bytes || size == 0 || size > kMaxFontFileBytes)
    return false;
  const auto* begin = static_cast<const unsigned char*>(bytes);
  data.assign(begin, begin + size);
  return true;
}
