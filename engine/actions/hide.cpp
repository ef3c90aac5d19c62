/*
 * Turns the target's visibility off on update, whatever the progress value; a null target is
 * skipped.
 */
#include "engine/actions/hide.h"

#include "engine/scene/node.h"

namespace eng {

Hide* Hide::create() {
  auto* a = new Hide();
  a->autorelease();
  return a;
}

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace eng
