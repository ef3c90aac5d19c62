#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jni_test {

// The one JVM of the test process (a process can create only one), made on
// first use and handed to the engine (jni::setJavaVM). Its class path holds none of the test's
// Java classes: like an app's classes on Android, they come from their own
// class loader, so lookups only find them through the class-loader cache.
// Null (and `error` set) when the VM could not be started.
JavaVM* testJavaVM(std::string* error = nullptr);

// An instance of the test's host activity class, made by that loader: what
// the app hands to eng::ClassLoaderCache::useLoaderOf. A global reference.
jobject hostActivity();
jobject gameClassLoader();  // the loader itself, a global reference

// Points the class-loader cache at the game's class loader again.
void useGameClassLoader();

// The calls the test's Java classes recorded since the last take, oldest first.
std::vector<std::string> takeJavaCalls();

// What the test's ad service answers for the banner sizes (nullopt: null).
void setBannerSizes(const std::optional<std::string>& height, const std::optional<std::string>& width);

// Success when `call` leaves no Java exception pending, no local reference
// and no UTF-8 buffer behind on the calling thread.
::testing::AssertionResult leavesNoTrace(const std::function<void()>& call);

// Every JVM test starts with the VM up, the game's class loader cached, the
// call log empty and empty banner sizes; none may end with an exception pending.
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace jni_test
