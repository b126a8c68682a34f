// Editor messages with any tag, control tag, size and data. Input: int32 message tag, int32 control
// tag, int32 size, one byte that selects a null data pointer, then the data. The size handed over
// never claims more bytes than the data holds (that would be the sender's fault), but may be
// negative or smaller. The file messages name paths from their data: this harness keeps them
// inside its own scratch folder (a '/' in the data becomes '_'), so the fuzzer cannot touch other
// files; the plug-in still parses every byte. The folder is emptied after every save message, so
// that no input loads a file an earlier one saved.

#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<Fuzz::Effect> reused;
  static const std::string scratch = "/tmp/vq-fuzz-messages-" + std::to_string(getpid()) + "/";
  static bool scratchWritten = true;
  if (scratchWritten)
  {
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    if (!std::filesystem::create_directory(scratch, error))
      Fuzz::Fail("scratch folder");
    scratchWritten = false;
  }
  Fuzz::Effect& effect = reused.Begin();
  VardelQ5870& plugin = effect.Plugin();

  Fuzz::ByteReader reader(data, size);
  const std::int32_t msgTag = reader.Take<std::int32_t>();
  const std::int32_t ctrlTag = reader.Take<std::int32_t>();
  std::int32_t dataSize = reader.Take<std::int32_t>();
  const bool nullData = (reader.Take<std::uint8_t>() & 1) != 0;
  std::vector<std::uint8_t> bytes = reader.TakeRest();

  if (msgTag == kMsgTagLoadPresetFile || msgTag == kMsgTagSavePresetFile)
  {
    for (std::uint8_t& byte : bytes)
      if (byte == '/')
        byte = '_';
    bytes.insert(bytes.begin(), scratch.begin(), scratch.end());
    if (dataSize > 0)
      dataSize = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(dataSize) + scratch.size(), 0x7fffffff));
  }
  if (dataSize > static_cast<std::int32_t>(bytes.size()))
    dataSize = static_cast<std::int32_t>(bytes.size());

  plugin.OnMessage(msgTag, ctrlTag, dataSize, nullData ? nullptr : bytes.data());
  scratchWritten = msgTag == kMsgTagSavePresetFile;
  Fuzz::CheckParameters(effect.Get(), plugin);
  if (!reused.Snapshot().SameSettings(plugin))
    Fuzz::CheckStateRoundTrip(plugin);
  return 0;
}
