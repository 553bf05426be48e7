// Compiled with nothing but one library's include path: the shared layer below it is reachable, the header the
// build names (the hub's or another feature's) must not be.
#include "core/Voice.h"

// The compiler must stop here, and only here.
#include FORBIDDEN_HEADER
