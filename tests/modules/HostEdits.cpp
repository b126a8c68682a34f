/*
 * Checks and describes the sequence of edit notifications an editor sends its host. Walk follows
 * one parameter's begins and ends through the whole list and skips changes. CheckGestures and
 * CheckNoGestureOpen run Walk for each index involved and collect one line per faulty parameter,
 * returning an empty string when every parameter is in order. DescribeEdits renders the list
 * compactly for failure messages.
 */
#include "tests/modules/HostEdits.h"

#include <set>
#include <sstream>

namespace
{
const char* NameOf(EHostEdit kind)
{
  switch (kind)
  {
    case EHostEdit::kBegin: return "begin";
    case EHostEdit::kChange: return "change";
    case EHostEdit::kEnd: return "end";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

// Walks one parameter's begins and ends: the gestures completed, whether one is open at the end,
// and the first break of the alternation ("" when none).
struct GestureWalk
{
  int gestures = 0;
  bool open = false;
  std::string fault;
};

GestureWalk Walk(const std::vector<HostEdit>& edits, int index)
{
  GestureWalk walk;
  for (std::size_t i = 0; i < edits.size(); ++i)
  {
    const HostEdit& edit = edits[i];
    if (edit.index != index || edit.kind == EHostEdit::kChange)
      continue;
    const bool begin = edit.kind == EHostEdit::kBegin;
    // A begin while a gesture is open, or an end while none is, breaks the alternation. Only the
    // first break is recorded, and its edit number is 1-based, but counting continues past it.
    if (begin == walk.open && walk.fault.empty())
      walk.fault = std::string(begin ? "a second begin" : "an end without a begin") + " (edit " + std::to_string(i + 1) + ")";
    // A second begin still counts as a gesture, so {begin 3, begin 3, end 3, end 3} yields 2
    // gestures plus the fault.
    if (begin)
      ++walk.gestures;
    walk.open = begin;
  }
  return walk;
}

std::set<int> IndexesOf(const std::vector<HostEdit>& edits)
{
  std::set<int> indexes;
  for (const HostEdit& edit : edits)
    indexes.insert(edit.index);
  return indexes;
}
} // namespace

std::string DescribeEdits(const std::vector<HostEdit>& edits)
{
  if (edits.empty())
    return "(none)";
  std::ostringstream text;
  for (std::size_t i = 0; i < edits.size();)
  {
    std::size_t run = 1;
    // Only consecutive changes to the same index are merged into a run; begins and ends always
    // print singly. For example, begin 3, change 3 three times, end 3 prints "begin 3, change 3
    // x3, end 3".
    while (edits[i].kind == EHostEdit::kChange && i + run < edits.size() && edits[i + run].kind == EHostEdit::kChange &&
           edits[i + run].index == edits[i].index)
      ++run;
    text << (i > 0 ? ", " : "") << NameOf(edits[i].kind) << ' ' << edits[i].index;
    if (run > 1)
      text << " x" << run;
    i += run;
  }
  return text.str();
}

std::string CheckGestures(const std::vector<HostEdit>& edits, const std::map<int, int>& expectedGestures)
{
  // Expected indexes are added to the set, so a parameter that is expected but never edited is
  // still checked and its 0 gestures are reported.
  std::set<int> indexes = IndexesOf(edits);
  for (const auto& [index, count] : expectedGestures)
    indexes.insert(index);
  std::ostringstream faults;
  for (int index : indexes)
  {
    const GestureWalk walk = Walk(edits, index);
    const auto expected = expectedGestures.find(index);
    const int expectedCount = expected == expectedGestures.end() ? 0 : expected->second;
    std::string fault = walk.fault;
    // An open gesture is reported only when there was no earlier break, so one parameter gets one
    // alternation fault at most.
    if (fault.empty() && walk.open)
      fault = "the last gesture is never ended";
    // A wrong count is appended to any alternation fault after "; ".
    if (walk.gestures != expectedCount)
      fault += std::string(fault.empty() ? "" : "; ") + std::to_string(walk.gestures) + " gesture(s), expected " +
               std::to_string(expectedCount);
    if (!fault.empty())
      faults << "parameter " << index << ": " << fault << "\n";
  }
  return faults.str();
}

std::string CheckNoGestureOpen(const std::vector<HostEdit>& edits)
{
  std::ostringstream faults;
  // Only indexes that appear in the edits are checked, since no expected counts apply here.
  for (int index : IndexesOf(edits))
  {
    const GestureWalk walk = Walk(edits, index);
    if (!walk.fault.empty())
      faults << "parameter " << index << ": " << walk.fault << "\n";
    else if (walk.open)
      faults << "parameter " << index << ": a gesture is open\n";
  }
  return faults.str();
}
