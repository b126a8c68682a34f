/*
 * Maps a host's reported product name to an EHost by searching for case-insensitive substrings in
 * a fixed table.
 */
#include "framework/core/HostIdentity.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
struct KnownHost
{
  const char* nameInLowerCase;
  EHost host;
};

constexpr KnownHost kKnownHosts[] = {
  {"logic", kHostLogic},       {"reaper", kHostReaper},    {"live", kHostAbletonLive},
  {"cubase", kHostCubase},     {"nuendo", kHostNuendo},    {"bitwig", kHostBitwig},
  {"studio one", kHostStudioOne}, {"fl studio", kHostFLStudio}, {"ardour", kHostArdour},
  {"pro tools", kHostProTools},
};
} // namespace

EHost LookUpHost(const char* productName)
{
  if (!productName)
    return kHostUnknown;
  std::string name(productName);
  // The lambda takes unsigned char, so bytes above 127 reach tolower as valid values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first table entry found anywhere in the name wins. For example, "REAPER64" becomes
  // "reaper64", which contains "reaper".
  for (const KnownHost& known : kKnownHosts)
  {
    if (name.find(known.nameInLowerCase) != std::string::npos)
      return known.host;
  }
  return kHostUnknown;
}
