#pragma once

#include <QString>

// Files copied from a Windows folder often come in another case ("hait.wav" for "HAIT.WAV"). Returns `path` when
// it exists; otherwise the existing path whose components match it without regard to case (the first in name
// order when several do); otherwise `path` unchanged, so a write still creates the name the program asked for.
QString findFileIgnoringCase(const QString &path);
