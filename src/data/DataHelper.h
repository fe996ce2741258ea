#pragma once

// DataHelper is a namespace of stateless data operations, split by concern into
// headers of their own; include this one to get all of them.
#include "data/DataHelperCells.h"
#include "data/DataHelperRewards.h"
#include "data/DataHelperTime.h"
