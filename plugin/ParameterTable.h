#pragma once

class IEditorDelegate;

// Declares the 24 parameters of EParams on the delegate's parameter list: names, ranges, steps,
// units and shapes. The names are also the keys of the state document.
void DeclareParameters(IEditorDelegate& delegate);
