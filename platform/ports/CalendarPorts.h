#pragma once

#include "CalendarServer.h"
#include "Secrets.h"

#include <functional>
#include <memory>

// The calendar sync's contacts with the outside world, apart from Platform so that only the program and the
// calendar's tests bring in the network and the secret store.
struct CalendarPorts {
    std::unique_ptr<Secrets> secrets;
    // Each call makes a connection of its own (the sync's, or a connection test's).
    std::function<std::unique_ptr<CalendarServer>()> makeServer;

    // The real adapters.
    static CalendarPorts real();
};
