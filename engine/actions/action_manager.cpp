/*
 * Keeps a list of action and node pairs and steps each live one once per update while its node is
 * running. Adding retains the action and starts it at once; removing marks the entry dead and
 * stops the action, and compact() later drops the entry and its reference. While update() runs,
 * additions wait in pending_ and dead entries stay in place, so indexes into entries_ hold; both
 * are settled at the end of the pass. The lookups and counts search both lists and skip dead
 * entries, so they see such changes even in mid-update.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace eng {

namespace {
// A removed action is stopped at once, so that the rest of a sequence whose
// callback stopped it does not run on in the same frame.
template <typename Entry>
void kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  e.action->stop();
}
}  // namespace

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  action->retain();
  (updating_ ? pending_ : entries_).push_back(Entry{action, target});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (auto* list : {&entries_, &pending_})
    for (Entry& e : *list)
      if (e.action == action) kill(e);
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  for (auto* list : {&entries_, &pending_})
    for (Entry& e : *list)
      if (e.target == target) kill(e);
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (auto* list : {&entries_, &pending_})
    for (Entry& e : *list)
      if (!e.dead && e.target == target && e.action->getTag() == tag) {
        kill(e);
        if (!updating_) compact();
        return;
      }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (auto* list : {&entries_, &pending_})
    for (const Entry& e : *list)
      if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  int n = 0;
  for (auto* list : {&entries_, &pending_})
    for (const Entry& e : *list) n += (!e.dead && e.target == target) ? 1 : 0;
  return n;
}

size_t ActionManager::totalActions() const {
  size_t n = 0;
  for (auto* list : {&entries_, &pending_})
    for (const Entry& e : *list) n += e.dead ? 0 : 1;
  return n;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Index loop: additions go to pending_, removals only mark entries dead.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The dead test comes first because entries hold no reference to their node, which may be gone
    // once its actions are removed.
    if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
    Action* action = entries_[i].action;
    Node* target = entries_[i].target;
    target->retain();  // a callback inside the action may remove the node
    action->step(dt);
    // If the step removed this action, kill() has already stopped it, and stop() must not run a
    // second time.
    if (!entries_[i].dead && action->isDone()) {
      entries_[i].dead = true;
      action->stop();
    }
    target->release();
  }
  updating_ = false;
  entries_.insert(entries_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  compact();
}

// Releases the reference addAction() took, once per dropped entry. It shifts elements, so it must
// not run while update() is indexing the list.
void ActionManager::compact() {
  auto dead = [](const Entry& e) {
    if (!e.dead) return false;
    e.action->release();
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
}

void ActionManager::clear() {
  for (auto* list : {&entries_, &pending_})
    for (Entry& e : *list) kill(e);
  if (!updating_) compact();
}

}  // namespace eng
