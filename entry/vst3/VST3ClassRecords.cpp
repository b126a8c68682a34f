/*
 * Builds the VST3 module's factory record and its one class record, each stored in a
 * function-local static on first use. ClassId assembles the ID from two fixed words and two
 * four-character codes.
 */
#include "entry/vst3/VST3ClassRecords.h"

#include "framework/core/FourCC.h"

#include <cstring>

using namespace Steinberg;

namespace
{
constexpr uint32 kClassIdWord1 = 0xF2AEE70D;
constexpr uint32 kClassIdWord2 = 0x00DE4F4E;

PFactoryInfo MakeFactoryInfo()
{
  PFactoryInfo info;
  CopyToField(info.vendor, sizeof(info.vendor), "Vardel");
  // The maker publishes no web or e-mail address; both stay empty.
  CopyToField(info.url, sizeof(info.url), "");
  CopyToField(info.email, sizeof(info.email), "");
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

PClassInfo2 MakeClassInfo(const Uid& cid)
{
  PClassInfo2 info;
  // Copies exactly sizeof(info.cid) bytes from cid.
  std::memcpy(info.cid, cid.data(), sizeof(info.cid));
  // The host may create any number of instances of the class.
  info.cardinality = kManyInstances;
  CopyToField(info.category, sizeof(info.category), "Audio Module Class");
  CopyToField(info.name, sizeof(info.name), "VardelQ5870");
  // Simple mode supported.
  info.classFlags = 2;
  CopyToField(info.subCategories, sizeof(info.subCategories), "Fx");
  CopyToField(info.vendor, sizeof(info.vendor), "");
  CopyToField(info.version, sizeof(info.version), "1.0.1");
  CopyToField(info.sdkVersion, sizeof(info.sdkVersion), "VST 3.6.13");
  return info;
}
} // namespace

Uid ClassId()
{
  // FourCC returns a signed value, and the cast keeps its bit pattern; 'pKVs', for example, stays
  // 0x704B5673.
  return MakeUid(kClassIdWord1, kClassIdWord2, static_cast<uint32>(FourCC("VrDl")), static_cast<uint32>(FourCC("pKVs")));
}

const PFactoryInfo& FactoryInfo()
{
  static const PFactoryInfo kFactoryInfo = MakeFactoryInfo();
  return kFactoryInfo;
}

const PClassInfo2& InitClassInfo(const Uid& cid)
{
  // The static is initialised once, even under concurrent first calls, so only the first call's
  // cid ever reaches the record.
  static const PClassInfo2 kClassInfo = MakeClassInfo(cid);
  return kClassInfo;
}
