// Compiled as a source of the bosses library: the pet cells it names are
// found, and the bag, which the pets use but the bosses do not name, is not.
#include "features/pets/PetElement.h"

#include "features/bag/eBagPopup.h"
