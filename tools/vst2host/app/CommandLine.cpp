/*
 * Splits one command's arguments into positional words, "--name value" options and bare "--name"
 * flags, and converts option values when asked. Parse fills the three containers that Value,
 * IntValue and DoubleValue read, so it must run first. Each converter gives the fallback when the
 * option is absent and fails, with a reason, only when a present value does not parse.
 */
#include "tools/vst2host/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

bool CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                        const std::set<std::string>& flags, std::string& error)
{
  for (std::size_t i = 0; i < args.size(); ++i)
  {
    const std::string& arg = args[i];
    // Words shorter than three characters, such as "-" or "--" itself, and any word not starting
    // with "--" count as positional, so a bare "--" never names an option.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
    {
      mPositional.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    if (flags.count(name))
    {
      mFlags.insert(name);
    }
    else if (valueOptions.count(name))
    {
      if (i + 1 >= args.size())
      {
        error = "--" + name + " needs a value";
        return false;
      }
      // The next word is taken as the value even if it starts with "--". A repeated option keeps
      // its last value, so "--rate 44100 --rate 48000" gives "48000".
      mValues[name] = args[++i];
    }
    else
    {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const
{
  const auto found = mValues.find(name);
  return found == mValues.end() ? fallback : found->second;
}

bool CommandLine::IntValue(const std::string& name, int fallback, int& value, std::string& error) const
{
  const auto found = mValues.find(name);
  if (found == mValues.end())
  {
    value = fallback;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(found->second.c_str(), &end, 10);
  // strtol sets errno when the text is out of range for a long. The int range test also catches
  // values that fit a long but not an int. Trailing text, as in "12abc", leaves end on 'a' and
  // fails.
  if (errno != 0 || end == found->second.c_str() || *end != '\0' || parsed < std::numeric_limits<int>::min() ||
      parsed > std::numeric_limits<int>::max())
  {
    error = "--" + name + " needs an integer, not \"" + found->second + "\"";
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}

bool CommandLine::DoubleValue(const std::string& name, double fallback, double& value, std::string& error) const
{
  const auto found = mValues.find(name);
  if (found == mValues.end())
  {
    value = fallback;
    return true;
  }
  char* end = nullptr;
  const double parsed = std::strtod(found->second.c_str(), &end);
  // strtod accepts "inf" and "nan", and overflow gives infinity; isfinite rejects all three.
  if (end == found->second.c_str() || *end != '\0' || !std::isfinite(parsed))
  {
    error = "--" + name + " needs a number, not \"" + found->second + "\"";
    return false;
  }
  value = parsed;
  return true;
}
