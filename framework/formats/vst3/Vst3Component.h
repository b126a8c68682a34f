/*
 * Declares the component-side interfaces a host calls: IPluginBase for initialize and terminate,
 * IComponent for buses, routing, activation and state, plus their interface ids, the integer
 * aliases and enums those methods take, and the BusInfo and RoutingInfo structs they fill. The
 * interfaces are pure virtual, so an implementing class overrides every method. Each method's slot
 * follows its declaration order, so reordering would shift every later slot. The static_asserts
 * pin the struct layouts the host reads byte for byte.
 */
#pragma once

// The component side: initialisation, buses, activation and state.

#include "framework/formats/vst3/Vst3Stream.h"

namespace Steinberg
{
// Slots 3, 4.
class IPluginBase : public FUnknown
{
public:
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
  virtual tresult PLUGIN_API terminate() = 0;
};

// The ids that a requested iid is matched against in queryInterface.
inline constexpr Uid kIPluginBaseIid = MakeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
inline constexpr Uid kIHostApplicationIid = MakeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

namespace Vst
{
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using SpeakerArrangement = uint64;
using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using TSamples = int64;
using Sample32 = float;
using Sample64 = double;

enum MediaTypes : int32
{
  kAudio = 0,
  kEvent = 1,
};

enum BusDirections : int32
{
  kInput = 0,
  kOutput = 1,
};

enum BusTypes : int32
{
  kMain = 0,
  kAux = 1,
};

enum IoModes : int32
{
  kSimple = 0,
  kAdvanced = 1,
  kOfflineProcessing = 2,
};

namespace SpeakerArr
{
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = 1 << 19;
inline constexpr SpeakerArrangement kStereo = 3;
} // namespace SpeakerArr

struct BusInfo
{
  enum BusFlags : uint32
  {
    // Bits that combine into BusInfo::flags.
    kDefaultActive = 1 << 0,
    kIsControlVoltage = 1 << 1,
  };

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  // Fills the 256 bytes from offset 12 to offset 268, as the asserts below require.
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

// The layout adds up as three int32 fields (0, 4, 8), then name at 12 taking 256 bytes, so busType
// at 268 and flags at 272 give 276 bytes with no padding.
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
              offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272);
// Three int32 fields, so channel sits at 8 and the struct is 12 bytes.
static_assert(sizeof(RoutingInfo) == 12 && offsetof(RoutingInfo, channel) == 8);

// Slots 5..13.
class IComponent : public IPluginBase
{
public:
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
};

inline constexpr Uid kIComponentIid = MakeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
inline constexpr Uid kIConnectionPointIid = MakeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
} // namespace Vst
} // namespace Steinberg
