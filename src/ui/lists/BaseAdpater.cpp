/*
 * Destroys the container's whole game object when the list calls for it.
 */
#include "ui/lists/BaseAdpater.h"

#include "engine/Destroy.h"

void BaseAdpater::OnDestroy(engine::GameObject& container) { engine::Destroy(container); }
