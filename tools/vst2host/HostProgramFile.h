#pragma once

#include "tools/vst2host/EffectInstance.h"

#include <cstdint>
#include <string>
#include <vector>

// A VST program file (".fxp") as a host writes and reads it: a big-endian header, then the
// program's parameters as normalised floats ('FxCk') or the effect's program chunk ('FPCh').
struct FxProgram
{
  bool opaqueChunk = true;
  std::int32_t fxID = 0;
  std::int32_t fxVersion = 0;
  // For a chunk, what is written at the parameter-count position; readers ignore it.
  std::int32_t numParams = 0;
  std::string name;
  std::vector<float> params;
  std::vector<std::uint8_t> chunk;
};

// The program-name field's size; at most one byte less is written.
constexpr int kFxProgramNameBytes = 28;
// Larger program files are refused.
constexpr std::size_t kMaxFxProgramBytes = 64 * 1024 * 1024;

// Version 1 with the correct byte size.
std::vector<std::uint8_t> FormatFxProgram(const FxProgram& program);
// Checks the magics and that every declared size lies within the bytes; false, with a reason, when
// not. The byte-size field is not relied on, since some hosts write 0 there.
bool ParseFxProgram(const std::vector<std::uint8_t>& bytes, FxProgram& program, std::string& error);

// The effect's current program as a file: its program chunk when it keeps its state in chunks,
// else its normalised parameters.
FxProgram CaptureProgram(EffectInstance& effect);
// Loads a program into the effect's current program. A file for another effect (unique ID), or one
// of the parameter kind with another parameter count, is refused; so is one the effect declines in
// effBeginLoadProgram.
bool ApplyProgram(EffectInstance& effect, const FxProgram& program, std::string& error);

bool SaveProgramFile(EffectInstance& effect, const std::string& path, std::string& error);
bool LoadProgramFile(EffectInstance& effect, const std::string& path, std::string& error);
