#pragma once

#include <string_view>
#include <vector>

namespace bench {

// The child mode "holders" (`client_bench --bench-child holders PORT COUNT
// HEAD BODY`): a process of its own, as the load on the local servers comes
// from another program, that opens COUNT connections to 127.0.0.1:PORT and
// on each writes HEAD (empty for none) and then what the socket takes at
// once of BODY bytes, holding every connection open. It writes one line,
// "held N" with the connections it could open, and ends when its stdin
// closes. Main thread only.
int RunHoldersChild(const std::vector<std::string_view>& arguments);

}  // namespace bench
