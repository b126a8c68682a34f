#pragma once

#include <map>
#include <string>
#include <vector>

// What an editor tells its host about the user's edits, in the order it told it: a gesture's begin
// (audioMasterBeginEdit, IComponentHandler::beginEdit), a value (audioMasterAutomate, performEdit)
// and its end (audioMasterEndEdit, endEdit).
enum class EHostEdit
{
  kBegin,
  kChange,
  kEnd,
};

struct HostEdit
{
  EHostEdit kind;
  int index;
};

// "begin 3, change 3 x4, end 3": each run of changes to one index told once with its count.
std::string DescribeEdits(const std::vector<HostEdit>& edits);

// Empty when, for every parameter, begins and ends strictly alternate, starting with a begin and
// ending with an end, and the number of gestures is the expected one (none for a parameter not
// named); otherwise what is wrong, parameter by parameter.
std::string CheckGestures(const std::vector<HostEdit>& edits, const std::map<int, int>& expectedGestures);

// Empty when no gesture is open at this point of the edits (every begin so far has its end, none
// came twice); otherwise which are open.
std::string CheckNoGestureOpen(const std::vector<HostEdit>& edits);
