#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/node_services.h"

namespace eng {

// Steps the running actions of all nodes once a frame. Actions of nodes that
// are not in the running scene wait. Holds a reference to each action and
// keeps the node alive while one of its actions is being stepped.
class ActionManager : public NodeActions {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  void addAction(Action* action, Node* target) override;  // starts it; first step next update
  void removeAction(Action* action) override;
  void removeAllActionsFromTarget(const Node* target) override;
  void removeActionByTag(int tag, const Node* target) override;
  Action* getActionByTag(int tag, const Node* target) const override;
  int getNumberOfRunningActionsInTarget(const Node* target) const override;
  size_t totalActions() const;

  void update(float dt);
  void clear();

 private:
  struct Entry {
    Action* action;
    Node* target;
    bool dead = false;
  };
  void compact();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added while updating
  bool updating_ = false;
};

}  // namespace eng
