#pragma once

#include <string>
#include <vector>

// The names of the links between the layers and of the installable sources
// that are empty now, in a fixed order: the boot services, the hook tables
// of the managers that exist, the data sources and the writable roots. The
// boot runs it once everything is wired and refuses to start unless it
// names nothing. Main thread.
[[nodiscard]] std::vector<std::string> MissingLinks();
