/*
 * Builds four numbered images as children of the popup, so they move and scale with it.
 */
#include "game/screens/title_art.h"

#include <string>

#include "engine/scene/sprite.h"

void addTitleWords(eng::Sprite* popup, eng::Sprite* (&words)[4]) {
  // In the popup's own space: no design scale.
  const eng::Vec2 at[4] = {{266, 227}, {371, 187}, {287, 126}, {286, 70}};
  for (int i = 0; i < 4; ++i) {
    // File numbers start at 1: index 0 loads title_word_1.png.
    words[i] = eng::Sprite::create("title_word_" + std::to_string(i + 1) + ".png");
    words[i]->setPosition(at[i]);
    popup->addChild(words[i], 0);
  }
}
