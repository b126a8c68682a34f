#pragma once

#include <string>
#include <vector>

// The harness's commands; each takes the arguments after its name and returns the exit code.
int RunInfo(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunState(const std::vector<std::string>& args);
int RunEditor(const std::vector<std::string>& args);

// Prints "vst3host: " and the message to standard error; returns the failure exit code.
int Fail(const std::string& message);
