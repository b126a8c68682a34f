// Writes the fuzz targets' first corpora into the folder given: the states and program files of
// the factory presets, the default state document, the bank and program chunks the effect gives,
// editor messages and a few host-call programs. Run by the build.

#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Creates the folder and any missing parents before opening the file, so each target's subfolder
// exists by its first seed; binary mode keeps the bytes as given.
void Write(const fs::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the value's sizeof(T) raw bytes in the machine's own byte order, so the type chosen sets
// the width: Append<std::int32_t>(bytes, 4) adds four bytes.
template <typename T>
void Append(std::vector<std::uint8_t>& bytes, T value)
{
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof(T));
}

std::vector<std::uint8_t> Bytes(const IByteChunk& chunk)
{
  return std::vector<std::uint8_t>(chunk.GetData(), chunk.GetData() + chunk.Size());
}

// The plug-in's state as the state-document target reads it: a start position of 0, then the state.
std::vector<std::uint8_t> StateDocument(VardelQ5870& plugin)
{
  IByteChunk state;
  plugin.SerializeState(state);
  std::vector<std::uint8_t> document;
  // Four zero bytes for the start position come first; the state follows unchanged.
  Append<std::int32_t>(document, 0);
  const std::vector<std::uint8_t> stateBytes = Bytes(state);
  document.insert(document.end(), stateBytes.begin(), stateBytes.end());
  return document;
}

} // namespace

int main(int argc, char** argv)
{
  // Exactly one argument, the corpus folder, is taken; anything else exits with 2.
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const fs::path root = argv[1];
  Fuzz::Effect effect;
  VardelQ5870& plugin = effect.Plugin();
  // The process id in the name keeps runs of the program that overlap from sharing one scratch
  // file; it is removed after the loop.
  const fs::path scratch = fs::temp_directory_path() / ("vq-fuzz-seeds-" + std::to_string(::getpid()) + ".fxp");

  for (int preset = 0; preset < plugin.NPresets(); ++preset)
  {
    const std::string n = std::to_string(preset);
    // Selecting the preset through the dispatcher first makes each seed written below come from
    // that preset.
    effect.Dispatch(effSetProgram, 0, preset);
    Write(root / "fuzz_state_document", "preset-" + n, StateDocument(plugin));

    // The FXP goes through the scratch file because it is saved to a path, then read back whole.
    plugin.SavePresetAsFXP(scratch.c_str());
    std::ifstream in(scratch, std::ios::binary);
    const std::vector<std::uint8_t> fxp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write(root / "fuzz_fxp", "preset-" + n + ".fxp", fxp);

    for (int isProgram : {0, 1})
    {
      void* given = nullptr;
      // The dispatcher points given at the chunk and returns its length; index 1 asks for a
      // program chunk, 0 for a bank.
      const VstIntPtr size = effect.Dispatch(effGetChunk, isProgram, 0, &given);
      // One leading byte records which kind of chunk follows.
      std::vector<std::uint8_t> chunk{static_cast<std::uint8_t>(isProgram)};
      chunk.insert(chunk.end(), static_cast<const std::uint8_t*>(given), static_cast<const std::uint8_t*>(given) + size);
      Write(root / "fuzz_vst2_chunk", (isProgram ? "program-" : "bank-") + n, chunk);
    }

    std::vector<std::uint8_t> restore;
    Append<std::int32_t>(restore, kMsgTagRestorePreset);
    Append<std::int32_t>(restore, 0);
    Append<std::int32_t>(restore, 4);
    Append<std::uint8_t>(restore, 0);
    Append<std::int32_t>(restore, preset);
    Write(root / "fuzz_editor_messages", "restore-" + n, restore);
  }
  fs::remove(scratch);

  // The default state document alone, read from position 0.
  effect.Dispatch(effSetProgram, 0, 0);
  // After the loop left the last preset current, program 0 is selected again above, so this
  // document is program 0's state.
  Write(root / "fuzz_state_document", "default", StateDocument(plugin));

  for (std::int32_t tag : {kMsgTagSavePresetFile, kMsgTagLoadPresetFile})
  {
    std::vector<std::uint8_t> message;
    Append<std::int32_t>(message, tag);
    Append<std::int32_t>(message, 0);
    // The 9 equals the bytes appended after the zero byte: the eight characters of seed.fxp and
    // its terminating zero, as 4 above equals the int32 preset index.
    Append<std::int32_t>(message, 9);
    Append<std::uint8_t>(message, 0);
    const std::string name = "seed.fxp";
    message.insert(message.end(), name.begin(), name.end() + 1);
    Write(root / "fuzz_editor_messages", tag == kMsgTagSavePresetFile ? "save" : "load", message);
  }

  // Host programs: set up and play; glitch, suspend, change the rate and play on; automate and load.
  auto program = [](std::initializer_list<std::vector<std::uint8_t>> calls) {
    std::vector<std::uint8_t> bytes;
    for (const auto& call : calls)
      bytes.insert(bytes.end(), call.begin(), call.end());
    return bytes;
  };
  // One opcode byte, then each operand's bytes in order, each as wide as its type: call(1,
  // 48000.0f) is five bytes.
  auto call = [](std::uint8_t opcode, auto... operands) {
    std::vector<std::uint8_t> bytes{opcode};
    (Append(bytes, operands), ...);
    return bytes;
  };
  const auto play = [&](std::uint8_t opcode, std::uint8_t kind) {
    // Each play call is 12 bytes: opcode, a 2-byte 4096, the kind byte and an 8-byte double 0.0.
    return call(opcode, std::uint16_t{4096}, kind, 0.0);
  };
  Write(root / "fuzz_host_calls", "play", program({call(1, 48000.0f), call(2, std::int32_t{4096}), call(4), play(6, 0), play(5, 0)}));
  Write(root / "fuzz_host_calls", "glitch-and-recover",
        program({call(1, 44100.0f), call(2, std::int32_t{8192}), call(4), call(7, std::int32_t{3}), play(6, 1), call(3),
                 call(1, 96000.0f), call(4), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0),
                 play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0),
                 play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0), play(6, 0),
                 play(6, 0), play(6, 0), play(5, 0)}));
  Write(root / "fuzz_host_calls", "automate",
        program({call(4), call(0, std::uint8_t{6}, 1.0f), call(0, std::uint8_t{18}, 1.0f), call(0, std::uint8_t{23}, 1.0f),
                 play(5, 2), call(0, std::uint8_t{1}, 0.5f), play(6, 7), call(7, std::int32_t{5})}));
  return 0;
}
