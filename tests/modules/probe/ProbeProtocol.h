#pragma once

#include <cstdint>

// How the probe plug-in and the tests talk: the probe's constructor asks its host questions through
// the vendor-specific host opcode, with kProbeMagic as the value and the question as the index, so
// that a test host decides, per construction, how many preset slots the probe has, whether its
// constructor throws, and when it may go on.
namespace ProbeProtocol
{
constexpr std::int32_t kAudioMasterVendorSpecific = 35;
// 'VqPr'
constexpr std::intptr_t kProbeMagic = 0x56715072;
// 'VqPb'
constexpr std::int32_t kProbeUniqueID = 0x56715062;

enum EQuestion : std::int32_t
{
  // Answer: the number of preset slots in the probe's configuration.
  kAskPresetSlots = 1,
  // Answer: how many of them the constructor fills ("Probe 0", "Probe 1", ...).
  kAskFilledSlots = 2,
  // Sent when the constructor's own work begins; the host may hold the constructor here.
  kConstructionBegins = 3,
  // Answer non-zero: the constructor throws.
  kAskThrow = 4,
  // Sent as the constructor returns.
  kConstructionEnds = 5,
};
} // namespace ProbeProtocol
