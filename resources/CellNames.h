#pragma once

// Her cells on the character sheet, by what she does in them: the numbers the sheet is drawn with and the program
// shows. The cells between them are drawn as fillers and never shown.
namespace Cell {

inline constexpr int neutral = 0;
inline constexpr int neutralTilted = 1;
inline constexpr int flustered = 2;
inline constexpr int hurt = 3;
inline constexpr int giggling = 4;
inline constexpr int yes = 5;
inline constexpr int asking = 6;
inline constexpr int wink = 8;
inline constexpr int pleased = 10;
inline constexpr int waiting = 16;
inline constexpr int offering = 17;
inline constexpr int neutralBlink = 18;
inline constexpr int pleasedBlink = 19;
inline constexpr int drowsy = 20;
inline constexpr int noddingOff = 21;
inline constexpr int asleep = 25;
inline constexpr int asleepBreathing = 26;

} // namespace Cell
