#pragma once

#include "platform/ports/CalendarServer.h"

#include <QString>

// What she says of a failed request; empty for none.
QString failureText(const ServerError &error);
