// A path that climbs out of its folder reaches any header whatever the
// include folders say: the layer check must refuse this tree.
#include "../bag/eBagPopup.h"
