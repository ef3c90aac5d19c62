/*
 * Runs an endless two-step scale animation on a node; both targets are absolute, so the node's
 * earlier scale does not affect them.
 */
#include "game/phases/common/look_pulse.h"

#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/scene/node.h"

using namespace eng;

void pulseForever(Node* node, float to, float seconds, float rx, float ry) {
  node->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(seconds, to * rx, to * ry), ScaleTo::create(seconds, rx, ry)})));
}
