// Compiled as a source of the net library: its own headers are found, and
// the UI's above it are not, whether quoted or angled.
#include "net/NetManager.h"

#include <ui/windows/WindowManager.h>
