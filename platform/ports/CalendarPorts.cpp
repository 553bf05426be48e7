/*
 * Supplies one KeychainSecrets and a factory that makes a new HttpCalendarServer per call.
 */
#include "CalendarPorts.h"

#include "HttpCalendarServer.h"
#include "KeychainSecrets.h"

CalendarPorts CalendarPorts::real()
{
    return { std::make_unique<KeychainSecrets>(), [] { return std::make_unique<HttpCalendarServer>(); } };
}
