// The bosses use the pets, and the pets the bag, but the bosses do not name
// the bag: the layer check must refuse this tree.
#include "features/bag/eBagPopup.h"
