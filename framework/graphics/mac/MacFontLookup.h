#pragma once

#include <string>

// How the macOS editor finds a font file that the layout names (for example "Roboto-Regular.ttf"),
// with the system's places given from outside so that the lookup runs and is tested anywhere:
//
// 1. The text after fileName's last '.' must be "ttf" in any case; otherwise nothing is found.
// 2. bundleResourcePath (the resource folder of the plug-in's installed bundle; empty when no
//    bundle is installed under its identifier), "/", fileName without its extension, ".ttf".
// 3. homeFolder's "Music" folder, the sharedResourcesSubPath folder in it, its "Resources"
//    folder, and there fileName's last component without its extension, with ".ttf".
// 4. fileName itself.
//
// Returns the first of these that is an existing file, or empty.
std::string FindMacFontFile(const std::string& fileName, const std::string& bundleResourcePath,
                            const std::string& homeFolder, const std::string& sharedResourcesSubPath);
