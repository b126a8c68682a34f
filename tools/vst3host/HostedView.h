#pragma once

#include "framework/formats/vst3/Vst3Controller.h"
#include "framework/formats/vst3/Vst3View.h"

#include <string>

// A controller's "editor" view as a host frame holds it, whatever the window system: made and
// checked for the frame's platform type and a size, attached to the frame's window with the frame
// as its IPlugFrame, and removed and released again. UI thread only.
class HostedView
{
public:
  HostedView() = default;
  ~HostedView() { Release(); }
  HostedView(const HostedView&) = delete;
  HostedView& operator=(const HostedView&) = delete;

  // Makes the view and reads its size; false, with a reason in error (platformName names the
  // window system in it), when there is no view, it cannot open in platformType or gives no size.
  bool Create(Steinberg::Vst::IEditController& controller, Steinberg::FIDString platformType, const char* platformName,
              Steinberg::ViewRect& size, std::string& error);
  // Sets the frame and attaches the view to parent; false, with a reason in error, when it refuses.
  bool Attach(void* parent, Steinberg::FIDString platformType, Steinberg::IPlugFrame* frame, std::string& error);
  // Removes an attached view, unsets its frame and releases it; nothing without one.
  void Release();

  Steinberg::IPlugView* Get() const { return mView; }

private:
  Steinberg::IPlugView* mView = nullptr;
  bool mAttached = false;
};
