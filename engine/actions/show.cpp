/*
 * Turns the target's visibility on at update, whatever the progress value; a null target is
 * skipped.
 */
#include "engine/actions/show.h"

#include "engine/scene/node.h"

namespace eng {

Show* Show::create() {
  auto* a = new Show();
  a->autorelease();
  return a;
}

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

}  // namespace eng
