#pragma once

#include <QString>
#include <QWidget>

// Gives a control what a screen reader announces (its accessible name) and what a new user reads when the pointer
// rests on it (its tool tip). A picture shows no text of its own, so both must be given.
inline void describeControl(QWidget *control, const QString &name, const QString &toolTip)
{
    control->setAccessibleName(name);
    control->setToolTip(toolTip);
}

inline void describeControl(QWidget *control, const QString &name)
{
    describeControl(control, name, name);
}
