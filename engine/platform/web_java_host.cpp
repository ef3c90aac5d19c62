/*
 * Serves Java calls from two tables keyed by method name alone, so methods of the same name in
 * different classes share one entry.
 */
#include "engine/platform/web_java_host.h"

#include "engine/base/log.h"

namespace eng {

// Handlers take a text, so one set under this method's name is not looked up here.
void WebJavaHost::callStaticVoid(const std::string& className, const std::string& method) {
  log("java host: %s.%s() (no Java here: nothing opens)", className.c_str(), method.c_str());
}

void WebJavaHost::callStaticVoid(const std::string& className, const std::string& method,
                                 const std::string& arg) {
  auto handler = handlers_.find(method);
  if (handler != handlers_.end()) {
    log("java host: %s.%s(\"%s\") done by the page", className.c_str(), method.c_str(), arg.c_str());
    handler->second(arg);
    return;
  }
  log("java host: %s.%s(\"%s\") (no Java here: nothing opens)", className.c_str(), method.c_str(),
      arg.c_str());
}

std::optional<std::string> WebJavaHost::callStaticString(const std::string&, const std::string& method) {
  // Queries (some come every frame) are not logged.
  auto it = answers_.find(method);
  // An empty stored answer still counts as an answer; nullopt means no entry was set.
  if (it == answers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace eng
