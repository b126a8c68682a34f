/*
 * Holds one processing block's parameter changes as the host passes them to a plug-in. Add finds
 * or makes a parameter's queue and appends a point, and the plug-in reads queues by index and
 * points by index. Points keep the order they were added in; addPoint neither sorts them nor
 * merges equal offsets.
 */
#include "tools/vst3host/HostParameterChanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  // An index that is negative or past the end gives kInvalidArgument and leaves the outputs
  // unchanged.
  if (index < 0 || static_cast<std::size_t>(index) >= mPoints.size())
    return kInvalidArgument;
  sampleOffset = mPoints[static_cast<std::size_t>(index)].first;
  value = mPoints[static_cast<std::size_t>(index)].second;
  return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  mPoints.emplace_back(sampleOffset, value);
  index = static_cast<int32>(mPoints.size()) - 1;
  return kResultOk;
}

void HostParameterChanges::Add(ParamID id, int32 offset, ParamValue value)
{
  int32 index = 0;
  // addParameterData returns the existing queue for id, so two Adds for one parameter land in one
  // queue as two points.
  if (IParamValueQueue* queue = addParameterData(id, index))
    queue->addPoint(offset, value, index);
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= mQueues.size())
    return nullptr;
  return &mQueues[static_cast<std::size_t>(index)];
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // A linear search by id, so the cost grows with the number of parameters changed in the block.
  for (std::size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i].getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return &mQueues[i];
    }
  }
  // emplace_back on a deque keeps the addresses of earlier queues, so pointers already handed out
  // for other parameters stay valid.
  mQueues.emplace_back(id);
  index = static_cast<int32>(mQueues.size()) - 1;
  return &mQueues.back();
}
