/*
 * Reuses RotateTo and replaces only the end value.
 */
#include "engine/actions/rotate_by.h"

namespace eng {

RotateBy* RotateBy::create(float seconds, float degrees) {
  auto* a = new RotateBy();
  a->initRotation(seconds, degrees);
  a->autorelease();
  return a;
}

void RotateBy::startWithTarget(Node* target) {
  // Must run first: it reads start_ and also sets end_, which the next line overrides.
  RotateTo::startWithTarget(target);
  end_ = start_ + arg_;
}

}  // namespace eng
