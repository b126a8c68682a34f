// Editor messages with any tag, control tag, size and data. Input: int32 message tag, int32 control
// tag, int32 size, one byte that selects a null data pointer, then the data. The size handed over
// never claims more bytes than the data holds (that would be the sender's fault), but may be
// negative or smaller. The file messages name paths from their data: this harness keeps them
// inside its own scratch folder (a '/' in the data becomes '_'), so the fuzzer cannot touch other
// files; the plug-in still parses every byte.

#include "tests/fuzz/FuzzSupport.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::Effect effect;
  static const std::string scratch = "/tmp/vq-fuzz-messages-" + std::to_string(getpid()) + "/";
  static const bool made = mkdir(scratch.c_str(), 0700) == 0 || errno == EEXIST;
  if (!made)
    Fuzz::Fail("scratch folder");
  VardelQ5870& plugin = effect.Plugin();
  plugin.UnserializeState(Fuzz::DefaultState(plugin), 0);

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
  Fuzz::CheckParameters(effect.Get(), plugin);
  Fuzz::CheckStateRoundTrip(plugin);
  return 0;
}
