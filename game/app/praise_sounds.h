#pragma once

// The seven praise sounds, by index, and the three a mistake gets.
inline constexpr const char* kPraiseSounds[7] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                                 "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                                 "owsome.mp3"};
inline constexpr const char* kMistakeSounds[3] = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3"};
