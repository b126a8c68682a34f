#pragma once

// The plug-in's eight programs as its users know them: names and the plain value of every parameter
// in index order (switches as 0 and 1).
constexpr int kProgramCount = 8;
constexpr int kParameterCount = 24;

extern const char* const kProgramNames[kProgramCount];
extern const double kProgramValues[kProgramCount][kParameterCount];
