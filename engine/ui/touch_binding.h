#pragma once

namespace eng {

class EventListenerTouchOneByOne;
class Node;

// Binds `listener` to `node` in the director's dispatcher, in scene-graph
// priority, unless it is bound already: a node's cleanup unbinds its
// listeners, and a control added again must listen again. Returns `listener`.
EventListenerTouchOneByOne* bindTouches(EventListenerTouchOneByOne* listener, Node* node);

}  // namespace eng
