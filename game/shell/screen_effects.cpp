/*
 * Runs the shared button pulse and picks praise sounds; the index drawn is both played and
 * returned, so callers can match it.
 */
#include "game/shell/screen_effects.h"

#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "game/app/design_scale.h"

using namespace eng;

void pulse(Node* node, float to, float seconds) {
  const float sx = designScaleX(), sy = designScaleY();
  node->runAction(
      Sequence::create({ScaleTo::create(seconds, to * sx, to * sy), ScaleTo::create(seconds, sx, sy)}));
}

int playPraise(PraiseRule rule) {
  Random& random = Random::shared();
  int index = -1;
  switch (rule) {
    case PraiseRule::kAlways:
      index = random.uniformInt(0, 6);
      break;
    case PraiseRule::kHalfTheTime: {
      // Fourteen equal outcomes: 0 to 6 name a sound, 7 to 13 become -1, so 3 plays
      // kPraiseSounds[3] and 9 is silent.
      const int k = random.uniformInt(0, 13);
      index = k <= 6 ? k : -1;
      break;
    }
  }
  if (index >= 0) AudioEngine::instance().playEffect(kPraiseSounds[index]);
  return index;
}
