/*
 * Lays out nine thumbnails per set on three page layers and slides those layers sideways. build()
 * has to run first, because the sliding methods use the page layers it creates. The caller sets
 * the current page before slideFromPrevious() or slideFromNext(), which read it as the page that
 * arrives. thumbnailAt() uses the same page number to decide which three items a touch can hit.
 */
#include "game/phases/common/item_strip.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"

using namespace eng;

namespace {
const ItemStrip::Slot kSlots[3] = {
    {{179, 84}, 0.7f, -15},  // items 1, 4, 7
    {{384, 130}, 1.0f, 0},   // items 2, 5, 8
    {{589, 84}, 0.7f, 15},   // items 3, 6, 9
};

std::string filled(const char* pattern, int n) {
  char name[128];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}
}  // namespace

// The slot repeats every three items: item 5 gives (5 - 1) % 3 = 1, the centre. Item 0 would index
// -1, so items must start at 1.
const ItemStrip::Slot& ItemStrip::slotOf(int item) { return kSlots[(item - 1) % 3]; }

void ItemStrip::build(Node* parent, int z, const std::vector<const char*>& thumbPatterns) {
  for (int p = 1; p <= kPages; ++p) {
    pages_[p] = Layer::create();
    parent->addChild(pages_[p], z);
    pages_[p]->setPosition(Vec2(kPageWidth, 0));
    pages_[p]->setContentSize(Size(768, 1024));
  }
  thumbs_.assign(thumbPatterns.size(), {});
  const float sx = designScaleX(), sy = designScaleY();
  for (int i = 1; i <= kItems; ++i) {
    const Slot& slot = slotOf(i);
    for (size_t s = 0; s < thumbPatterns.size(); ++s) {
      Sprite* thumb = Sprite::create(filled(thumbPatterns[s], i));
      thumb->setScale(slot.scale * sx, slot.scale * sy);
      thumb->setPosition(designPoint(slot.position.x, slot.position.y));
      thumb->setRotation(slot.rotation);
      // Integer division rounds up here: item 3 gives 5 / 3 = page 1, item 4 gives 6 / 3 = page 2.
      pages_[(i + 2) / 3]->addChild(thumb);
      thumb->setVisible(s == 0);
      thumbs_[s][i] = thumb;
    }
  }
  page_ = 1;
  pages_[1]->setPosition(Vec2(0, 0));
  // Pages off screen are not drawn (the renderer would still pay for them).
  pages_[2]->setVisible(false);
  pages_[3]->setVisible(false);
}

Layer* ItemStrip::page(int p) const { return p >= 1 && p <= kPages ? pages_[p] : nullptr; }

Sprite* ItemStrip::thumbnail(int set, int item) const {
  if (set < 1 || set > setCount() || item < 1 || item > kItems) return nullptr;
  return thumbs_[size_t(set - 1)][item];
}

void ItemStrip::setSetVisible(int set, bool visible) {
  for (int i = 1; i <= kItems; ++i)
    if (Sprite* t = thumbnail(set, i)) t->setVisible(visible);
}

void ItemStrip::slide(Layer* page, float toX) {
  if (!page) return;
  // A page waiting off screen is hidden, so it must be shown before it moves; Hide runs only after
  // the move.
  page->setVisible(true);
  std::vector<FiniteTimeAction*> steps{MoveTo::create(kSlideSeconds, Vec2(toX, 0))};
  if (toX != 0) steps.push_back(Hide::create());  // gone off screen
  page->runAction(Sequence::create(steps));
}

void ItemStrip::slideFromPrevious() {
  if (page_ < 2 || page_ > kPages) return;
  // With page_ already 2, page 1 leaves to x = -768 while page 2 comes to 0.
  slide(pages_[page_ - 1], -kPageWidth);
  slide(pages_[page_], 0);
}

void ItemStrip::slideFromNext() {
  if (page_ < 1 || page_ >= kPages) return;
  slide(pages_[page_ + 1], kPageWidth);
  slide(pages_[page_], 0);
}

void ItemStrip::restartAtFirstPage() {
  page_ = 1;
  for (int p = 1; p <= kPages; ++p) {
    // A slide still running would keep moving the page after it is placed, and its final Hide
    // could make page 1 vanish.
    pages_[p]->stopAllActions();
    pages_[p]->setPosition(Vec2(kPageWidth, 0));
    pages_[p]->setVisible(p == 1);
  }
  pages_[1]->runAction(
      Sequence::create({DelayTime::create(0.1f), MoveTo::create(kSlideSeconds, Vec2(0, 0))}));
}

ItemStrip::Hit ItemStrip::thumbnailAt(Vec2 pagePoint) const {
  if (page_ < 1 || page_ > kPages) return {};
  // Page 2 covers items 4 to 6.
  for (int i = 3 * page_ - 2; i <= 3 * page_; ++i)
    for (int s = 1; s <= setCount(); ++s) {
      Sprite* t = thumbnail(s, i);
      if (t->getBoundingBox().containsPoint(pagePoint) && t->isVisible() &&
          t->getNumberOfRunningActions() == 0)
        return {s, i};
    }
  return {};
}
