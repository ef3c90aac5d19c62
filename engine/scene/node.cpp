/*
 * Keeps the scene graph: ownership of children, cached transforms, inherited opacity, life-cycle
 * callbacks and the drawing traversal. Setters mostly just store a value and mark the transform or
 * the child order stale; the work happens when getNodeToParentTransform() or visit() next needs
 * it. Actions, timers and listeners are forwarded to the installed NodeServices with the node as
 * their target, so both cleanup() and the destructor have to withdraw them.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/render/renderer.h"
#include "engine/scene/node_services.h"

namespace eng {

namespace {
// One counter shared by all nodes. It breaks ties between siblings of equal z-order, so the later
// arrival draws on top.
uint64_t gArrival = 0;
constexpr float kPi = 3.14159265358979323846f;

// A node used before any services were installed (before the director was
// made) does nothing; say so once, rather than let timers vanish unnoticed.
void sayServicesMissing() {
  static bool said = false;
  if (said) return;
  said = true;
  log("node: a call found no node services installed (no director yet); it does nothing");
}

template <typename T>
T* orSayMissing(T* service) {
  if (!service) sayServicesMissing();
  return service;
}

NodeActions* actions() { return orSayMissing(NodeServices::current().actions); }
NodeTimers* timers() { return orSayMissing(NodeServices::current().timers); }
NodeListeners* listeners() { return orSayMissing(NodeServices::current().listeners); }
}  // namespace

Node* Node::create() {
  Node* n = new Node();
  n->autorelease();
  return n;
}

Node::Node() { orderOfArrival_ = ++gArrival; }

Node::~Node() {
  // Normally cleanup() already ran; a node that dies without it (its last
  // reference dropped elsewhere) must not leave callbacks pointing at it.
  stopAllActions();
  unscheduleAllCallbacks();
  if (NodeListeners* l = listeners()) l->removeEventListenersForTarget(this);
  // A child may outlive its parent if someone else holds a reference, so its back pointer is
  // cleared before the parent's reference is given up.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

// --- tree -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The tag is set before the child is added, so its onEnter() can already see it. A child that has
// a parent keeps its old tag.
void Node::addChild(Node* child, int z, int tag) {
  if (!child || child->parent_) return addChild(child, z);  // refused, and logged there
  child->tag_ = tag;
  addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child || child->parent_) return addChild(child, z);
  child->name_ = name;
  addChild(child, z);
}

// Under a running parent the child gets both enter callbacks at once, after it is linked in, so
// they can use getParent(). Otherwise they come when the parent itself enters.
void Node::addChild(Node* child, int z) {
  if (!child || child == this || child->parent_) {
    if (child && child->parent_) eng::log("addChild: node already has a parent");
    return;
  }
  insertChild(child, z);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Takes the parent's reference, which detachChild() or the destructor gives back. The new arrival
// number puts a node that is added again after its siblings of equal z-order, wherever it stood
// before.
void Node::insertChild(Node* child, int z) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->orderOfArrival_ = ++gArrival;
  children_.push_back(child);
  childrenSorted_ = false;
  child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// The pointer is only compared until it is found among the children, so a null or foreign node is
// ignored.
void Node::removeChild(Node* child, bool cleanup) {
  if (std::find(children_.begin(), children_.end(), child) != children_.end()) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// Exit callbacks and cleanup run while the child is still linked, so they can reach its parent.
// Without cleanup the child's actions, timers and listeners are left in place, for a node that
// will be added again.
void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its own exit callbacks.
  child->retain();
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Those callbacks may have removed siblings (or the child itself), so its
  // place is looked up again rather than remembered.
  auto it = std::find(children_.begin(), children_.end(), child);
  // If a callback already removed the child, that nested call released the parent's reference;
  // releasing it here again would unbalance the count.
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();  // the parent's reference
  }
  child->release();  // ours
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Sorts only after an insertion or a z change. Children added with z 5, 0, 0 end up as second,
// third, first.
void Node::sortAllChildren() {
  if (childrenSorted_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenSorted_ = true;
}

// The arrival number stays, so among siblings of the new z-order the node is still placed by when
// it was added.
void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  if (parent_) parent_->childrenSorted_ = false;
}

// --- geometry -----------------------------------------------------------

void Node::setPosition(const Vec2& p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& a) {
  anchor_ = a;
  transformDirty_ = true;
}

void Node::setContentSize(const Size& s) {
  size_ = s;
  transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
  setScaleX(sx);
  setScaleY(sy);
}

void Node::setScaleX(float sx) {
  scaleX_ = sx;
  transformDirty_ = true;
}

void Node::setScaleY(float sy) {
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float deg) {
  rotation_ = deg;
  transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  transformDirty_ = true;
}

// Rebuilt only when a setter marked it stale. With size 100x50, anchor (0.5, 0.5), scale 2 and
// position (10, 10), the pivot is (50, 25) and the translation (-90, -40), which puts the pivot at
// (10, 10). Ignoring the anchor moves the origin to (60, 35) and the translation to (-40, -15).
const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  const Vec2 pivot = getAnchorPointInPoints();
  // Clockwise in a y-up space is a negative mathematical angle.
  const float rad = -rotation_ * kPi / 180.0f;
  const float c = rotation_ == 0 ? 1.0f : std::cos(rad);
  const float s = rotation_ == 0 ? 0.0f : std::sin(rad);
  // local -> translate(-pivot) -> scale -> rotate -> translate(origin)
  const Vec2 origin = ignoreAnchorForPosition_ ? position_ + pivot : position_;
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  t.tx = origin.x - (t.a * pivot.x + t.c * pivot.y);
  t.ty = origin.y - (t.b * pivot.x + t.d * pivot.y);
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each step applies the transform gathered so far first and the ancestor's on top of it, ending
  // in the root's parent space.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// --- appearance ---------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  updateDisplayedOpacity(parent_ ? parent_->displayedOpacity_ : 255);
}

// Opacities multiply down the tree with the fraction dropped: 128 under a parent showing 128 gives
// 64. The whole subtree is updated, hidden nodes included.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255);
  for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) { color_ = color; }

// typeid on *this gives the dynamic class, so subclasses need no override. The demangled text is
// allocated with malloc, hence std::free; if demangling fails the raw name is used.
std::string Node::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Node::describe(std::vector<std::pair<std::string, std::string>>&) const {}

// --- actions ------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // The action is returned even when no service took it, so callers can chain on the result.
  if (NodeActions* a = actions()) a->addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  if (NodeActions* a = actions()) a->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (NodeActions* a = actions()) a->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (NodeActions* a = actions()) a->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  NodeActions* a = actions();
  return a ? a->getActionByTag(tag, this) : nullptr;
}

int Node::getNumberOfRunningActions() const {
  NodeActions* a = actions();
  return a ? a->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers ---------------------------------------------------------------

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
  // Zero repeats after the first call makes it a single shot, and the interval then has no part to
  // play.
  schedule(std::move(cb), 0.0f, 0, delay, key);
}

void Node::schedule(TimerCallback cb, const std::string& key) { schedule(std::move(cb), 0.0f, key); }

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
  schedule(std::move(cb), interval, NodeTimers::kRepeatForever, 0.0f, key);
}

void Node::schedule(TimerCallback cb, float interval, uint32_t repeat, float delay, const std::string& key) {
  if (NodeTimers* t = timers()) t->schedule(std::move(cb), this, interval, repeat, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (NodeTimers* t = timers()) t->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  NodeTimers* t = timers();
  return t && t->isScheduled(key, this);
}

void Node::scheduleUpdate() {
  if (NodeTimers* t = timers()) t->scheduleUpdate(this, 0);
}

void Node::unscheduleUpdate() {
  if (NodeTimers* t = timers()) t->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
  if (NodeTimers* t = timers()) t->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child's onEnter() already finds its parent running. The
  // life-cycle loops go by index and read the size again at each step, because callbacks may
  // change children_ and invalidate iterators.
  running_ = true;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
  running_ = false;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Works through the subtree but unlinks nothing: children stay attached and keep their references.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (NodeListeners* l = listeners()) l->removeEventListenersForTarget(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- drawing ------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (!visible_) return;
  // The stored value can differ from what the caller passes, as when a traversal starts with
  // another opacity. The subtree is updated only on a mismatch.
  if (displayedOpacity_ != uint8_t(unsigned(opacity_) * parentOpacity / 255))
    updateDisplayedOpacity(parentOpacity);
  const AffineTransform world = parentTransform.after(getNodeToParentTransform());
  // Both loops below depend on ascending z-order: the first stops at the first child with z 0 or
  // more, and the second takes up from the same index.
  sortAllChildren();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    reachingZ(renderer, children_[i]->localZOrder_);
    children_[i]->visit(renderer, world, displayedOpacity_);
  }
  // Called even without children. For children at -1, 0 and 3 the sequence is -1, 0, 0, 3, never
  // falling, which lets Layer end its run at the first value that reaches its cut.
  reachingZ(renderer, 0);
  renderer.noteDrawn(this);
  draw(renderer, world);
  for (; i < children_.size(); ++i) {
    reachingZ(renderer, children_[i]->localZOrder_);
    children_[i]->visit(renderer, world, displayedOpacity_);
  }
}

void Node::reachingZ(Renderer&, int) {}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
