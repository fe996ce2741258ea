#pragma once

// A network header that reaches a feature through an angled include: the
// layer check must refuse this tree.
#include <features/bag/eBagPopup.h>
