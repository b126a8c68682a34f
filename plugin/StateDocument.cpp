// The plug-in's state: one compact JSON document after a 32-bit little-endian length. Reading also
// accepts the plain parameter list the factory presets hold, and recalls preset slot 0 when the
// JSON library reports an error in a document.

#include "plugin/VardelQ5870.h"

#include "framework/core/WDL_String.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
struct StateText
{
  std::string text; // empty: no document here
  int endPos = -1;
};

// The length and text at startPos, if they fit in the chunk. A length of 0 or below, a length
// reaching past the chunk or a text that starts with NUL leaves no text: the bytes are then a
// plain parameter list.
StateText FindStateText(const IByteChunk& chunk, int startPos)
{
  StateText found;
  std::int32_t length = 0;
  const int textPos = chunk.Get(&length, startPos);
  if (textPos < 0)
    return found;
  const std::int64_t endPos = static_cast<std::int64_t>(textPos) + length;
  if (endPos > chunk.Size())
    return found;
  found.endPos = static_cast<int>(endPos);
  if (length > 0)
  {
    const char* text = reinterpret_cast<const char*>(chunk.GetData() + textPos);
    const void* terminator = std::memchr(text, '\0', static_cast<std::size_t>(length));
    found.text.assign(text, terminator ? static_cast<const char*>(terminator) : text + length);
  }
  return found;
}

// Within float's range, so that narrowing stays defined whatever the document holds.
float ToFloat(double value)
{
  if (value > FLT_MAX)
    return FLT_MAX;
  if (value < -FLT_MAX)
    return -FLT_MAX;
  return static_cast<float>(value);
}
} // namespace

bool VardelQ5870::SerializeState(IByteChunk& chunk) const
{
  nlohmann::json params = nlohmann::json::array();
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    nlohmann::json entry;
    entry["name"] = param->GetName();
    entry["value"] = param->Value();
    params.push_back(std::move(entry));
  }

  WDL_String version;
  GetPluginVersionStr(version);
  nlohmann::json root;
  root["version"] = version.Get();
  root["params"] = std::move(params);
  root["width"] = GetEditorWidth();
  root["height"] = GetEditorHeight();
  root["scale"] = static_cast<double>(mStateScale);

  const std::string text = root.dump(-1, ' ', false);
  const auto length = static_cast<std::int32_t>(text.size());
  chunk.Put(&length);
  chunk.PutBytes(text.data(), length);
  return chunk.Size() > 0;
}

int VardelQ5870::UnserializeState(const IByteChunk& chunk, int startPos)
{
  const StateText found = FindStateText(chunk, startPos);
  if (found.text.empty())
    return UnserializeParams(chunk, startPos);

  try
  {
    nlohmann::json root = nlohmann::json::parse(found.text);

    // Matched by exact name; a later entry with the same name wins, unnamed parameters keep
    // their values. A missing or null "params" holds no entries.
    nlohmann::json& params = root["params"];
    const std::size_t nEntries = params.is_null() ? 0 : params.size();
    for (std::size_t e = 0; e < nEntries; ++e)
    {
      nlohmann::json& entry = params[e];
      const std::string name = entry["name"].get<std::string>();
      for (int i = 0; i < NParams(); ++i)
      {
        IParam* param = GetParam(i);
        if (name == param->GetName())
          param->Set(entry["value"].get<double>());
      }
    }
    OnParamReset(kPresetRecall);

    // The editor size is checked but not applied: the editor keeps its own.
    root["width"].get<double>();
    root["height"].get<double>();
    mStateScale = ToFloat(root["scale"].get<double>());
  }
  catch (const nlohmann::json::exception&)
  {
    RestorePreset(0);
  }
  return found.endPos;
}
