#pragma once

#include <vector>

// Two input and two output channels of one sample type, every sample set to one value, with the
// channel-pointer arrays a host passes. The pointers point into the object: it is not copied.
template <typename TSample>
struct StereoTestBuffers
{
  StereoTestBuffers(int frames, TSample value)
  {
    for (std::vector<TSample>& channel : channels)
      channel.assign(frames, value);
    in[0] = channels[0].data();
    in[1] = channels[1].data();
    out[0] = channels[2].data();
    out[1] = channels[3].data();
  }
  StereoTestBuffers(const StereoTestBuffers&) = delete;
  StereoTestBuffers& operator=(const StereoTestBuffers&) = delete;

  std::vector<TSample> channels[4];
  TSample* in[2] = {};
  TSample* out[2] = {};
};
