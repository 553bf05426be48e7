#pragma once

// Makes the forms' system font the program's default: the Japanese Gothic face, whose half-width Latin letters and
// digits come from the same font, in the desktop's size. Call once the application is made.
void useSystemFont();
