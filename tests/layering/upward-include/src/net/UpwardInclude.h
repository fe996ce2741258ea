#pragma once

// A network header that reaches the UI above it: the layer check must refuse
// this tree.
#include "ui/windows/WindowManager.h"
