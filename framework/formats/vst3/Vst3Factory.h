/*
 * Declares the binary records and interfaces through which a host learns what a module offers and
 * asks it for objects: a factory description, three growing forms of per-class description, and
 * three factory interfaces, each adding vtable slots to the one before. Static assertions fix
 * every size and field offset a host reads, so a change of field type or order fails to compile
 * instead of shifting data. The interface IDs at the end are built through MakeUid, so their bytes
 * follow the platform's layout.
 */
#pragma once

// The plug-in factory interfaces and their records.

#include "framework/formats/vst3/Vst3Types.h"

namespace Steinberg
{
struct PFactoryInfo
{
  enum FactoryFlags : int32
  {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
  };

  // Fixed char8 fields; CopyToField cuts text to 63, 255 or 127 bytes and zero-fills the rest.
  char8 vendor[64];
  char8 url[256];
  char8 email[128];
  // An OR of FactoryFlags bits, e.g. kClassesDiscardable | kUnicode gives 1 + 16 = 17.
  int32 flags;
};

// The largest int32, 2147483647, for a cardinality field.
inline constexpr int32 kManyInstances = 0x7FFFFFFF;

struct PClassInfo
{
  // The 16 raw bytes of a Uid, in the same platform layout as the interface IDs.
  char cid[16];
  int32 cardinality;
  char8 category[32];
  char8 name[64];
};

struct PClassInfo2
{
  char cid[16];
  int32 cardinality;
  char8 category[32];
  char8 name[64];
  uint32 classFlags;
  char8 subCategories[128];
  char8 vendor[64];
  char8 version[64];
  char8 sdkVersion[64];
};

struct PClassInfoW
{
  char cid[16];
  int32 cardinality;
  char8 category[32];
  // UTF-16 fields; Utf8ToField keeps at most 63 units here so the terminator fits.
  char16 name[64];
  uint32 classFlags;
  char8 subCategories[128];
  char16 vendor[64];
  char16 version[64];
  char16 sdkVersion[64];
};

// No padding: 64 + 256 + 128 bytes put flags at 448, and 448 + 4 = 452.
static_assert(sizeof(PFactoryInfo) == 452);
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320 &&
              offsetof(PFactoryInfo, flags) == 448);
static_assert(sizeof(PClassInfo) == 116);
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20 &&
              offsetof(PClassInfo, name) == 52);
// The PClassInfo prefix of 116 bytes, then 4 + 128 + 3 * 64 gives 440.
static_assert(sizeof(PClassInfo2) == 440);
static_assert(offsetof(PClassInfo2, classFlags) == 116 && offsetof(PClassInfo2, subCategories) == 120 &&
              offsetof(PClassInfo2, vendor) == 248 && offsetof(PClassInfo2, version) == 312 &&
              offsetof(PClassInfo2, sdkVersion) == 376);
// Each char16[64] takes 128 bytes: name from 52 to 180, classFlags to 184, subCategories to 312,
// then 128 bytes each for vendor, version and sdkVersion, ending at 696.
static_assert(sizeof(PClassInfoW) == 696);
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

// Slots 3..6.
class IPluginFactory : public FUnknown
{
public:
  virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 PLUGIN_API countClasses() = 0;
  virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
  // cid and iid point at 16 raw bytes, to be compared with Uid::Matches.
  virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) = 0;
};

// Slot 7.
class IPluginFactory2 : public IPluginFactory
{
public:
  virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

// Slots 8, 9.
class IPluginFactory3 : public IPluginFactory2
{
public:
  virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;
};

inline constexpr Uid kIPluginFactoryIid = MakeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
inline constexpr Uid kIPluginFactory2Iid = MakeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
inline constexpr Uid kIPluginFactory3Iid = MakeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
} // namespace Steinberg
