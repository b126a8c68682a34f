/*
 * Implements the host side of AAX registration for tests. NewDescriptor makes RecordingDescriptor
 * objects that all append to the collection's single RegistrationRecord, so calls on the
 * collection and on any descriptor land in one ordered list of text lines. The collection owns
 * those descriptors for its whole lifetime. Results come from fields a test sets beforehand:
 * AddName and AddEffect return those fields, the three package-level calls always return -1, and
 * the rest succeed. mAddNameResult must be set before NewDescriptor, because it is copied when
 * each descriptor is made.
 */
#include "tests/modules/aax/RecordingCollection.h"

#include <cstdio>

namespace
{
std::string Hex(std::uint32_t value)
{
  char text[16];
  // %08X pads to eight upper-case hex digits, so 65538 prints as "0x00010002".
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(value));
  return text;
}
} // namespace

std::string TypeIDText(AAX_CTypeID id)
{
  std::string text;
  // Most significant byte first, so 0x41424344 gives "ABCD"; bytes are not checked for being
  // printable.
  for (int shift = 24; shift >= 0; shift -= 8)
    text += static_cast<char>((id >> shift) & 0xFF);
  return text;
}

AAX_CreateObjectProc RegistrationRecord::Proc(AAX_CProcPtrID procID) const
{
  // Linear search that returns the first match, so if an ID were registered twice the earlier
  // function would win.
  for (const auto& [id, proc] : procs)
    if (id == procID)
      return proc;
  return nullptr;
}

AAX_Result RecordingDescriptor::AddName(const char* name)
{
  mRecord.calls.push_back(std::string("AddName ") + name);
  return mAddNameResult;
}

AAX_Result RecordingDescriptor::AddCategory(std::uint32_t category)
{
  mRecord.calls.push_back("AddCategory " + std::to_string(category));
  return AAX_SUCCESS;
}

AAX_Result RecordingDescriptor::AddProcPtr(AAX_CreateObjectProc proc, AAX_CProcPtrID procID)
{
  mRecord.calls.push_back("AddProcPtr " + std::to_string(procID));
  // The function itself is kept alongside its text line so tests can later call it through Proc.
  mRecord.procs.emplace_back(procID, proc);
  return AAX_SUCCESS;
}

AAX_Result RecordingDescriptor::AddComponent(const AAX_SIPlugSetupInfo& setup)
{
  mRecord.calls.push_back("AddComponent " + Hex(setup.mInputStemFormat) + " " + Hex(setup.mOutputStemFormat) + " " +
                          TypeIDText(setup.mPluginID) + " " + TypeIDText(setup.mAudiosuiteID));
  mRecord.components.push_back(setup);
  return AAX_SUCCESS;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
  mRecord.calls.push_back("NewDescriptor");
  // The attempt is recorded before refusing, so a refused call still leaves exactly one
  // NewDescriptor line.
  if (!mMakesDescriptors)
    return nullptr;
  mDescriptors.push_back(std::make_unique<RecordingDescriptor>(mRecord));
  // Copied at creation, so later changes to the collection's field do not reach descriptors
  // already made.
  mDescriptors.back()->mAddNameResult = mAddNameResult;
  return mDescriptors.back().get();
}

AAX_Result RecordingCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  mRecord.calls.push_back(std::string("AddEffect ") + effectID);
  // Only the latest descriptor is kept, and it is kept even when mAddEffectResult reports a
  // failure.
  mAddedDescriptor = descriptor;
  return mAddEffectResult;
}

AAX_Result RecordingCollection::AddPackageName(const char* name)
{
  mRecord.calls.push_back(std::string("AddPackageName ") + name);
  // Ignored by the caller: a failure here must change nothing.
  return -1;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* name)
{
  mRecord.calls.push_back(std::string("SetManufacturerName ") + name);
  return -1;
}

AAX_Result RecordingCollection::SetPackageVersion(std::uint32_t version)
{
  mRecord.calls.push_back("SetPackageVersion " + Hex(version));
  return -1;
}

AAX_Result RecordingHostServices::HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                                      std::int32_t flags)
{
  // File and line are dropped, so reports compare equal no matter where in the module the
  // assertion sits.
  mReports.push_back(std::string(note) + " " + std::to_string(flags));
  return AAX_SUCCESS;
}
