#pragma once

#include <string>
#include <vector>

#include "framework/graphics/win/GdiPlus.h"

// The font file fileName (e.g. "Roboto-Regular.ttf") from module's RCDATA resources, where the build
// puts the editor's fonts under their file names. False, data empty, when module carries none of
// that name or the resource is larger than a font file may be.
bool LoadResourceFont(HMODULE module, const std::string& fileName, std::vector<unsigned char>& data);
