#pragma once

#include <string>
#include <vector>

// The editor's TrueType files compiled into the module (Linux and macOS builds; Windows modules
// carry them as resources instead). fileName is a file name such as "Roboto-Regular.ttf"; false,
// data empty, when the module carries no font of that name.
bool FindEmbeddedFont(const std::string& fileName, std::vector<unsigned char>& data);
