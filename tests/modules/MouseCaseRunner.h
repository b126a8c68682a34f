#pragma once

#include "tests/modules/EditorSession.h"
#include "tests/modules/MouseDriver.h"
#include "tests/modules/MouseSequences.h"

// Plays a mouse case on the session's editor through the driver, from setting the initial Drive
// Level and opening the editor to the last step, and checks what the host heard (gestures per
// parameter, the Drive Level, size requests) and the editor's size. Failures name the case and show
// the host's edits. A case with a step the session cannot play (one of the EditorSession methods
// that answer false when its host cannot: EndPlugin, ReplaceHandler, RefuseSizeRequests,
// ShowTooltip, HideTooltip, DestroyFrame) is skipped there.
void RunMouseCase(const MouseCase& mouseCase, EditorSession& session, MouseDriver& driver);
