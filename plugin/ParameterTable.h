#pragma once

#include "model/ParameterTable.h"

class IEditorDelegate;
class IParam;

// Declares one parameter as its row gives it, through the framework operation the row names.
void DeclareParameter(IParam& param, const ParameterDefinition& definition);

// Declares the 24 parameters of the table on the delegate's parameter list. The names are also
// the keys of the state document.
void DeclareParameters(IEditorDelegate& delegate);
