#pragma once

#include "framework/formats/vst3/Vst3Factory.h"

// The factory record and the class record of the module, each built once (thread-safely) on first
// use, and the class ID they carry.

// The class ID: bytes 0 to 7 fixed, then the manufacturer code 'VrDl' and the unique ID 'pKVs';
// in the memory order of Windows hosts 0D E7 AE F2 DE 00 4E 4F 56 72 44 6C 70 4B 56 73, laid out
// elsewhere so that its text form, F2AEE70D00DE4F4E5672446C704B5673, is the same.
Steinberg::Uid ClassId();

const Steinberg::PFactoryInfo& FactoryInfo();
// The class record for cid; the first call builds it, later calls return it unchanged.
const Steinberg::PClassInfo2& InitClassInfo(const Steinberg::Uid& cid);
