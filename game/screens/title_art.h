#pragma once

namespace eng {
class Sprite;
}

// The four title words, drawn over the title popup at the same places on the
// loading and main screens. Fills `words` with the sprites added to popup.
void addTitleWords(eng::Sprite* popup, eng::Sprite* (&words)[4]);
