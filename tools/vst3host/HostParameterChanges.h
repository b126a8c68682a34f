#pragma once

#include "framework/formats/vst3/Vst3Processor.h"
#include "tools/vst3host/HostObject.h"

#include <deque>
#include <utility>
#include <vector>

// One parameter's points within a block.
class HostParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
  explicit HostParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    return Answer(iid, Steinberg::Vst::kIParamValueQueueIid, obj);
  }
  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

private:
  Steinberg::Vst::ParamID mId;
  std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> mPoints;
};

// The changes of one block: one queue per parameter, in the order they were first changed.
class HostParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
  // Adds a point for parameter id at offset.
  void Add(Steinberg::Vst::ParamID id, Steinberg::int32 offset, Steinberg::Vst::ParamValue value);
  void Clear() { mQueues.clear(); }

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    return Answer(iid, Steinberg::Vst::kIParameterChangesIid, obj);
  }
  Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

private:
  // A deque keeps the queues where they are as it grows.
  std::deque<HostParamValueQueue> mQueues;
};
