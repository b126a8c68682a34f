#pragma once

#include "framework/graphics/IDrawBackend.h"

// Transitional: the old name of the drawing back-end interface, kept so that back ends written
// against it build unchanged until they derive from IDrawBackend; remove it then.
using IPathBackend = IDrawBackend;
