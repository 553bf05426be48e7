/*
 * Lets GoogleTest print a DayText's three codes and its text when an assertion fails.
 */
#pragma once

#include "schedule/DayFile.h"
#include "tests/platform/QtPrinters.h"

inline void PrintTo(const DayText &day, std::ostream *out)
{
    *out << "{ codes " << day.codes.font << ' ' << day.codes.fore << ' ' << day.codes.back << ", ";
    PrintTo(day.text, out);
    *out << " }";
}
