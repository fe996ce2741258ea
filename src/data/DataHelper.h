#pragma once

// DataHelper is a namespace of stateless data operations, split by concern into
// headers of their own; include this one to get all of them.
#include "data/DataHelperAlchemy.h"
#include "data/DataHelperCards.h"
#include "data/DataHelperCells.h"
#include "data/DataHelperQueries.h"
#include "data/DataHelperRewards.h"
#include "data/DataHelperStats.h"
#include "data/DataHelperTime.h"
