#pragma once

#include <QIcon>

// The pictures of the calendar's style and clipboard buttons.
namespace CalendarIcons {

QIcon fontSize();
QIcon textColour();
QIcon background();
QIcon copy();
QIcon paste();
QIcon cut();
QIcon deleteDay();

} // namespace CalendarIcons
