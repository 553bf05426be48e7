#pragma once

#include "Calculator.h"

#include <QString>

#include <optional>

// The keyboard of the calculator: Delete and "C" clear all, Esc clears the entry, Enter is "=", "X", "x" and "*"
// multiply; digits, ".", "%", "+", "-", "/" and "=" are themselves. `key` is a Qt::Key, `text` what it types.
std::optional<CalculatorKey> calculatorKeyFor(int key, const QString &text);
