#pragma once

#include "platform/controls.h"

// Selects the whole text of a skinned edit box, so that a paste replaces it.
void SelectAllText(platform::ComponentRef box);
