#pragma once

#include <string>
#include <vector>

// The names of the links between the layers and of the installable sources
// that are empty now, in a fixed order: every slot of the boot services and
// of the hook tables (each read from the table's own list of its slots, all
// of a manager's slots while the manager does not exist), then each of the
// game's listeners the network manager has not made ("listener
// GameTaskProxy"), then the data sources and the writable roots. The boot
// runs it once everything is wired and refuses to start unless it names
// nothing. Main thread.
[[nodiscard]] std::vector<std::string> MissingLinks();
