#pragma once

#include "framework/formats/aax/AAXObjects.h"
#include "framework/formats/aax/AAXTypes.h"

#include <cstdint>

struct AAX_SIPlugSetupInfo;

// The description of one effect: its names, category, components (one per I/O configuration) and
// creation functions. Every call returns AAX_SUCCESS or an error.
class AAX_IEffectDescriptor
{
public:
  virtual ~AAX_IEffectDescriptor() = default;

  virtual AAX_Result AddName(const char* name) = 0;
  // category: a set of category bits; 0 sets none.
  virtual AAX_Result AddCategory(std::uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(AAX_CreateObjectProc proc, AAX_CProcPtrID procID) = 0;
  // One component, as AAX_CIPlugParameters::StaticDescribe makes it from a setup-info record.
  virtual AAX_Result AddComponent(const AAX_SIPlugSetupInfo& setup) = 0;
};

// What a module describes to the host when it registers: its effects and the package around them.
// The collection owns every descriptor it made.
class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;

  // A new, empty descriptor, or null.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  // Adds the effect described by descriptor under the identifier effectID.
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  // version: 0xMMMMmmpp (major, minor, patch).
  virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;
};
