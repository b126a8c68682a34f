#pragma once

#include <functional>

// Whether a file dialog opens an existing file or chooses a name to save under.
enum class EFileAction
{
  Open,
  Save
};

// The buttons of a message box.
enum EMsgBoxType
{
  kMB_OK = 0,
  kMB_OKCANCEL = 1,
  kMB_ABORTRETRYIGNORE = 2,
  kMB_YESNOCANCEL = 3,
  kMB_YESNO = 4,
  kMB_RETRYCANCEL = 5
};

// The button that closed a message box; kNoResult before it has closed.
enum EMsgBoxResult
{
  kNoResult = 0,
  kOK = 1,
  kCANCEL = 2,
  kABORT = 3,
  kRETRY = 4,
  kIGNORE = 5,
  kYES = 6,
  kNO = 7
};

using IMsgBoxCompletionHandlerFunc = std::function<void(EMsgBoxResult result)>;

enum class ECursor
{
  Arrow,
  IBeam,
  Wait,
  Cross,
  UpArrow,
  SizeNWSE,
  SizeNESW,
  SizeWE,
  SizeNS,
  SizeAll,
  No,
  Hand,
  AppStarting,
  Help
};

// What dragging the editor's corner changes: the drawing scale only (the editor keeps its width
// and height in editor coordinates) or the editor's size at the current scale.
enum class EUIResizerMode
{
  Scale = 0,
  Size = 1
};

// Direction in which a path arc runs, seen on screen.
enum class EWinding
{
  CW,
  CCW
};
