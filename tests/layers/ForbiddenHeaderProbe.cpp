// Compiled with nothing but a library's own include path: the shared layer below it is reachable, the hub's
// headers must not be.
#include "core/Voice.h"

// The compiler must stop here, and only here.
#include "app/MainWindow.h"
