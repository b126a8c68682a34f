/*
 * Converts between effect state and .fxp bytes. CaptureProgram reads the effect's current program
 * into an FxProgram, FormatFxProgram lays it out as a 56-byte big-endian header plus either
 * big-endian float bits or a size-prefixed chunk, and SaveProgramFile writes the result.
 * LoadProgramFile runs the reverse path: ReadFileBytes with a size cap, ParseFxProgram checking
 * magics and every length against the bytes, then ApplyProgram checking the effect's ID and
 * parameter count before writing values between effBeginSetProgram and effEndSetProgram.
 */
#include "tools/vst2host/HostProgramFile.h"

#include "tools/vst2host/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Tag, size, kind, version, ID, effect version and count take 4 bytes each and the name 28: 7 x 4
// + 28 = 56.
constexpr std::size_t kHeaderBytes = 56;

// Most significant byte first, e.g. 0x01020304 appends 01 02 03 04.
void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t GetBE32(const std::uint8_t* p)
{
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

bool HasTag(const std::uint8_t* p, const char* tag)
{
  return std::memcmp(p, tag, 4) == 0;
}
} // namespace

std::vector<std::uint8_t> FormatFxProgram(const FxProgram& program)
{
  // A chunk adds its 4-byte size before its bytes; parameters take 4 bytes each.
  const std::size_t payload = program.opaqueChunk ? 4 + program.chunk.size() : 4 * program.params.size();
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + payload);
  PutTag(out, "CcnK");
  // Everything after the byte-size field.
  PutBE32(out, static_cast<std::uint32_t>(kHeaderBytes - 8 + payload));
  PutTag(out, program.opaqueChunk ? "FPCh" : "FxCk");
  PutBE32(out, 1);
  PutBE32(out, static_cast<std::uint32_t>(program.fxID));
  PutBE32(out, static_cast<std::uint32_t>(program.fxVersion));
  // For a chunk the stored numParams is written; for parameters the count of values actually
  // written.
  PutBE32(out, static_cast<std::uint32_t>(program.opaqueChunk ? program.numParams
                                                              : static_cast<std::int32_t>(program.params.size())));
  char name[kFxProgramNameBytes] = {};
  // The name is cut to 27 bytes, and the zeroed field keeps the rest as NULs.
  program.name.copy(name, kFxProgramNameBytes - 1);
  out.insert(out.end(), name, name + kFxProgramNameBytes);
  if (program.opaqueChunk)
  {
    PutBE32(out, static_cast<std::uint32_t>(program.chunk.size()));
    out.insert(out.end(), program.chunk.begin(), program.chunk.end());
  }
  else
  {
    for (float value : program.params)
    {
      std::uint32_t raw;
      // The float's bit pattern is written as an integer, so values round-trip bit for bit.
      std::memcpy(&raw, &value, sizeof(raw));
      PutBE32(out, raw);
    }
  }
  return out;
}

bool ParseFxProgram(const std::vector<std::uint8_t>& bytes, FxProgram& program, std::string& error)
{
  // The size check makes every header field read below lie within bytes.
  if (bytes.size() < kHeaderBytes || !HasTag(bytes.data(), "CcnK"))
  {
    error = "not a VST program file";
    return false;
  }
  const std::uint8_t* p = bytes.data();
  const bool chunk = HasTag(p + 8, "FPCh");
  if (!chunk && !HasTag(p + 8, "FxCk"))
  {
    error = "not a program (a bank, or an unknown kind)";
    return false;
  }
  // The output is reset only after the magics pass, so a file that is not a program leaves it
  // untouched.
  program = FxProgram{};
  program.opaqueChunk = chunk;
  program.fxID = static_cast<std::int32_t>(GetBE32(p + 16));
  program.fxVersion = static_cast<std::int32_t>(GetBE32(p + 20));
  program.numParams = static_cast<std::int32_t>(GetBE32(p + 24));
  const char* name = reinterpret_cast<const char*>(p + 28);
  // The name runs to the first NUL or all 28 bytes when there is none.
  program.name.assign(name, std::find(name, name + kFxProgramNameBytes, '\0'));

  const std::size_t available = bytes.size() - kHeaderBytes;
  if (chunk)
  {
    if (available < 4)
    {
      error = "program chunk size missing";
      return false;
    }
    // Comparing against available - 4 cannot wrap, because at least 4 bytes remain here.
    const std::uint32_t size = GetBE32(p + kHeaderBytes);
    if (size > available - 4)
    {
      error = "program chunk runs past the end of the file";
      return false;
    }
    program.chunk.assign(p + kHeaderBytes + 4, p + kHeaderBytes + 4 + size);
  }
  else
  {
    // A negative count or more values than whole 4-byte groups fails, e.g. 10 trailing bytes allow
    // at most 2.
    if (program.numParams < 0 || static_cast<std::size_t>(program.numParams) > available / 4)
    {
      error = "parameter values run past the end of the file";
      return false;
    }
    for (std::int32_t i = 0; i < program.numParams; ++i)
    {
      const std::uint32_t raw = GetBE32(p + kHeaderBytes + 4 * static_cast<std::size_t>(i));
      float value;
      std::memcpy(&value, &raw, sizeof(value));
      program.params.push_back(value);
    }
  }
  return true;
}

FxProgram CaptureProgram(EffectInstance& effect)
{
  FxProgram program;
  const AEffect& record = effect.Effect();
  program.fxID = record.uniqueID;
  program.fxVersion = record.version;
  program.numParams = record.numParams;
  program.name = effect.CurrentProgramName();
  // The record's chunk flag decides the file kind, so a chunk effect's parameters are not read one
  // by one.
  program.opaqueChunk = (record.flags & effFlagsProgramChunks) != 0;
  if (program.opaqueChunk)
    program.chunk = effect.GetChunk(EChunkKind::kProgram);
  else
    for (int i = 0; i < record.numParams; ++i)
      program.params.push_back(effect.GetParameter(i));
  return program;
}

bool ApplyProgram(EffectInstance& effect, const FxProgram& program, std::string& error)
{
  const AEffect& record = effect.Effect();
  if (program.fxID != record.uniqueID)
  {
    error = "the program belongs to another effect";
    return false;
  }
  // Only parameter files need a matching count; a chunk is passed on as it is.
  if (!program.opaqueChunk && static_cast<int>(program.params.size()) != record.numParams)
  {
    error = "the program has " + std::to_string(program.params.size()) + " parameters, the effect " +
            std::to_string(record.numParams);
    return false;
  }
  // The chunk size must fit the VstInt32 value it is sent in.
  if (program.opaqueChunk && program.chunk.size() > static_cast<std::size_t>(std::numeric_limits<VstInt32>::max()))
  {
    error = "the program chunk is too large";
    return false;
  }

  VstPatchChunkInfo info{};
  info.version = 1;
  info.pluginUniqueID = program.fxID;
  info.pluginVersion = program.fxVersion;
  info.numElements = program.opaqueChunk ? record.numParams : static_cast<VstInt32>(program.params.size());
  // Only -1 counts as declining; any other answer proceeds.
  if (effect.Dispatch(effBeginLoadProgram, 0, 0, &info) == -1)
  {
    error = "the effect declines the program";
    return false;
  }

  effect.Dispatch(effBeginSetProgram);
  // The answer from effSetChunk is not checked; the name is set after the values, before the
  // bracket closes.
  if (program.opaqueChunk)
    effect.SetChunk(program.chunk, EChunkKind::kProgram);
  else
    for (int i = 0; i < record.numParams; ++i)
      effect.SetParameter(i, program.params[static_cast<std::size_t>(i)]);
  effect.SetCurrentProgramName(program.name);
  effect.Dispatch(effEndSetProgram);
  return true;
}

bool SaveProgramFile(EffectInstance& effect, const std::string& path, std::string& error)
{
  return WriteFileBytes(path, FormatFxProgram(CaptureProgram(effect)), error);
}

bool LoadProgramFile(EffectInstance& effect, const std::string& path, std::string& error)
{
  std::vector<std::uint8_t> bytes;
  FxProgram program;
  if (!ReadFileBytes(path, bytes, kMaxFxProgramBytes, error) || !ParseFxProgram(bytes, program, error))
    return false;
  return ApplyProgram(effect, program, error);
}
