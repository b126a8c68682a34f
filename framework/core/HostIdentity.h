#pragma once

// Hosts the framework tells apart, found from the product name a host reports. Plug-ins adapt to
// a few of them (a tail length for Logic, for one).
enum EHost
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper,
  kHostAbletonLive,
  kHostCubase,
  kHostNuendo,
  kHostBitwig,
  kHostStudioOne,
  kHostFLStudio,
  kHostArdour,
  kHostProTools,
  kHostLogic = 21,
};

// The host whose product name contains one of the known names, ignoring case; kHostUnknown for
// anything else, including null.
EHost LookUpHost(const char* productName);
