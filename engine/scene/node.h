#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace eng {

class Action;
class Renderer;
class EventListener;

// A node of the scene graph. Its position is where its anchor point sits in
// the parent's space; rotation is in degrees clockwise; the parent owns its
// children (one reference each). Removing a node from a running tree stops its
// actions, timers and listeners ("cleanup").
class Node : public Ref {
 public:
  static Node* create();  // auto-released

  // --- tree -------------------------------------------------------------
  // Containers (a scroll view) override the two-argument form; the others
  // go through it.
  void addChild(Node* child);  // z-order = child's own
  virtual void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  void removeFromParent();  // with cleanup
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren();  // with cleanup
  void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;                   // first direct child, or nullptr
  Node* getChildByName(const std::string& name) const;  // first direct child, or nullptr
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Children in drawing order: z-order, then order of insertion.
  void sortAllChildren();

  // --- geometry -----------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  virtual void setAnchorPoint(const Vec2& anchor);  // in units of the content size
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return size_; }

  virtual void setScale(float scale);  // both axes
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  void setScale(float sx, float sy);
  float getScale() const { return scaleX_; }  // x; use the axis getters when they differ
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degreesClockwise);
  float getRotation() const { return rotation_; }

  // Layers and scenes are placed by their lower-left corner; the anchor point
  // still is the pivot of scale and rotation.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Axis-aligned box of the content rectangle after scale and rotation, in
  // the parent's space. Empty content gives a zero-size box at the anchor.
  Rect getBoundingBox() const;

  // --- appearance ---------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);  // 0..255
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }  // times the parents'
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }

  // --- identity -----------------------------------------------------------
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  // Class name without namespace ("Sprite", "Main_Screen"), for logs and dumps.
  std::string typeName() const;
  // Free-form extras a subclass wants in the runner's node dump (e.g. image file).
  virtual void describe(std::vector<std::pair<std::string, std::string>>& out) const;

  // --- actions ------------------------------------------------------------
  Action* runAction(Action* action);  // the node keeps it until it is done
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;

  // --- timers (bound to this node: they stop when it is cleaned up) -------
  using TimerCallback = std::function<void(float dt)>;
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void schedule(TimerCallback callback, const std::string& key);  // every frame
  void schedule(TimerCallback callback, float interval, const std::string& key);
  // Runs after `delay`, then `repeat` more times every `interval` (repeat
  // UINT32_MAX: forever).
  void schedule(TimerCallback callback, float interval, uint32_t repeat, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate();  // calls update(dt) every frame
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float dt);

  // --- life cycle ---------------------------------------------------------
  virtual void onEnter();  // entered the running scene
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();   // left the running scene
  virtual void cleanup();  // stops actions, timers, listeners, recursively
  bool isRunning() const { return running_; }

  // --- drawing ------------------------------------------------------------
  // Visits the subtree: children with z < 0, this node, the other children.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
  virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);
  // Appends upright rectangles, in world points, where this node as it would
  // draw now paints only opaque pixels with a blend that keeps them as they
  // are: what it hides of anything drawn before it (Sprite::setCoveredBy).
  // None unless a node class knows its own.
  virtual void appendOpaqueCoresInWorld(std::vector<Rect>& /*out*/) const {}

  // The usual factory of a node class: new T(args...), init(), auto-released;
  // null (and the object gone) when init() fails.
  template <typename T, typename... Args>
  static T* createAndInit(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!static_cast<Node*>(node)->init()) {
      node->release();
      return nullptr;
    }
    node->autorelease();
    return node;
  }

  // Arbitrary owner data, for UI controls that map a node to their state.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

 protected:
  Node();
  ~Node() override;
  virtual bool init() { return true; }
  // visit() calls it as the drawing order reaches z-order `z`: before each
  // child's visit (with its z) and before the node's own draw (0).
  virtual void reachingZ(Renderer& renderer, int z);
  // Called when the displayed opacity or colour may have changed.
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  void markTransformDirty() { transformDirty_ = true; }

 private:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool childrenSorted_ = true;
  uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorForPosition_ = false;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  Color3B color_;

  int localZOrder_ = 0;
  int tag_ = -1;
  std::string name_;
  bool running_ = false;
  void* userData_ = nullptr;
};

}  // namespace eng
