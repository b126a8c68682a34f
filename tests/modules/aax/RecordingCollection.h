#pragma once

#include "framework/formats/aax/AAXDescription.h"
#include "framework/formats/aax/AAXHostServices.h"
#include "framework/formats/aax/AAXPlugSetupInfo.h"

#include <memory>
#include <string>
#include <vector>

// A host's side of registration, for tests: the collection and its descriptors record every call,
// in order and in one list, as text ("AddName VardelQ5870"), keep the components and creation
// functions they were given, and answer what the test sets.
struct RegistrationRecord
{
  std::vector<std::string> calls;
  std::vector<AAX_SIPlugSetupInfo> components;
  std::vector<std::pair<AAX_CProcPtrID, AAX_CreateObjectProc>> procs;

  // The creation function registered under procID, or null.
  AAX_CreateObjectProc Proc(AAX_CProcPtrID procID) const;
};

class RecordingDescriptor : public AAX_IEffectDescriptor
{
public:
  explicit RecordingDescriptor(RegistrationRecord& record) : mRecord(record) {}

  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(std::uint32_t category) override;
  AAX_Result AddProcPtr(AAX_CreateObjectProc proc, AAX_CProcPtrID procID) override;
  AAX_Result AddComponent(const AAX_SIPlugSetupInfo& setup) override;

  // Results the calls return.
  AAX_Result mAddNameResult = AAX_SUCCESS;

private:
  RegistrationRecord& mRecord;
};

class RecordingCollection : public AAX_ICollection
{
public:
  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result SetPackageVersion(std::uint32_t version) override;

  RegistrationRecord mRecord;
  // False: NewDescriptor gives null.
  bool mMakesDescriptors = true;
  // What new descriptors' AddName returns.
  AAX_Result mAddNameResult = AAX_SUCCESS;
  AAX_Result mAddEffectResult = AAX_SUCCESS;
  // The descriptor passed to AddEffect.
  AAX_IEffectDescriptor* mAddedDescriptor = nullptr;

private:
  std::vector<std::unique_ptr<RecordingDescriptor>> mDescriptors;
};

class RecordingHostServices : public AAX_IHostServices
{
public:
  AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note, std::int32_t flags) override;

  // "note flags" of each report.
  std::vector<std::string> mReports;
};

// The four characters of a type ID, for messages and records.
std::string TypeIDText(AAX_CTypeID id);
