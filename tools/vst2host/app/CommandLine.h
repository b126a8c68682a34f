#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Positional arguments and "--name value" options (or bare "--name" flags) of one command.
class CommandLine
{
public:
  // Splits args; options not among valueOptions or flags make Parse fail with a reason.
  bool Parse(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
             const std::set<std::string>& flags, std::string& error);

  const std::vector<std::string>& Positional() const { return mPositional; }
  bool Has(const std::string& name) const { return mValues.count(name) > 0 || mFlags.count(name) > 0; }
  std::string Value(const std::string& name, const std::string& fallback = "") const;
  // The option as an integer or a number; false, with a reason, when it is present but not one.
  bool IntValue(const std::string& name, int fallback, int& value, std::string& error) const;
  bool DoubleValue(const std::string& name, double fallback, double& value, std::string& error) const;

private:
  std::vector<std::string> mPositional;
  std::map<std::string, std::string> mValues;
  std::set<std::string> mFlags;
};
