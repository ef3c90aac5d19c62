/*
 * Holds one process-wide set of services, empty until install() swaps another in and hands back
 * the set it replaced.
 */
#include "engine/scene/node_services.h"

namespace eng {

namespace {
NodeServices& installed() {
  static NodeServices services;
  return services;
}
}  // namespace

const NodeServices& NodeServices::current() { return installed(); }

NodeServices NodeServices::install(NodeServices services) {
  NodeServices old = std::move(installed());
  installed() = std::move(services);
  return old;
}

}  // namespace eng
