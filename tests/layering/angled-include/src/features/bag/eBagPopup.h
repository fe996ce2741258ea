#pragma once

// The header the angled include names, so that it is one of this tree's own
// and not the system's.
