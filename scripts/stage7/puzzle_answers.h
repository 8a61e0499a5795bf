// The answers of stage 7's two puzzles, kept together because the stage's pictures tell them:
// the demonstration melody (PlayData) must play the piano answer (PassData) in order, and the
// password speaker's pages must draw the keypad code (PassKeyData). Whoever supplies the stage's
// pictures changes the values here and nowhere else; the synthetic data set draws its hint pages
// from this table too.
#pragma once

namespace stage7 {

// A pause of the demonstration: it sounds no key.
constexpr char Rest = 10;

// The piano answer, the last 20 notes played, oldest first. White keys only (0 key note .. 7
// octave), and no note twice in a row, so a held key can never stand for two entries.
constexpr char PassData[20] = {0, 2, 4, 5, 4, 2, 0, 4, 7, 6, 5, 4, 2, 4, 5, 7, 5, 4, 2, 0};

// The demonstration, one entry every 20 ticks: the answer in order with ten rests between its
// notes. Entries 30 and 31 are never reached.
constexpr char PlayData[32] = {0, 2, 4, Rest, 5, 4, Rest, 2, 0, Rest, 4, Rest, 7, 6, Rest, 5,
                               4, Rest, 2, Rest, 4, 5, Rest, 7, 5, Rest, 4, 2, Rest, 0, Rest, Rest};

// The keypad code: seven key numbers and the closing 0. Key 0 is not in the code, so an entry of
// fewer than seven keys (the missing ones read as 0) never matches.
constexpr char PassKeyData[8] = {4, 7, 1, 9, 3, 8, 2, 0};

}  // namespace stage7
