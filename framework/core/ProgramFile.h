#pragma once

#include <cstdint>
#include <string>
#include <vector>

// VST program files ("fxp"): a big-endian header and either the parameters as normalised floats
// or an opaque state chunk. Pure conversions between a file's bytes and its contents, so that
// malformed files can be examined without touching a plug-in.
struct ProgramFile
{
  enum EKind
  {
    kParameterList, // 'FxCk'
    kOpaqueChunk,   // 'FPCh'
  };

  EKind kind = kOpaqueChunk;
  std::int32_t pluginID = 0;
  std::int32_t pluginVersion = 0;
  std::string programName;
  // Written at offset 24: the value count of a parameter list, the plug-in's parameter count for
  // an opaque chunk (where readers ignore it).
  int numParams = 0;
  std::vector<float> normalizedValues;
  std::vector<std::uint8_t> chunk;
};

// The size of the program-name field; names are written with at most one byte less.
constexpr int kProgramFileNameBytes = 28;

// Fills file from bytes. Every size and magic is checked before it is used; returns false, with
// file unspecified, for anything that is not a well-formed program file with pluginID
// expectedPluginID (and, for a parameter list, exactly expectedNParams values).
bool ReadProgramFile(const std::vector<std::uint8_t>& bytes, std::int32_t expectedPluginID, int expectedNParams,
                     ProgramFile& file);

// The bytes of a program file (version 1, correct byte size).
std::vector<std::uint8_t> WriteProgramFile(const ProgramFile& file);
