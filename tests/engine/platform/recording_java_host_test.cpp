// The Java side where there is none: calls are recorded with the shape they
// have on a real VM, and string methods answer what the application set.
#include "engine/platform/recording_java_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::JavaHost;
using eng::RecordingJavaHost;

TEST(RecordingJavaHost, RecordsEachShapeAndAnswersFromItsTable) {
  RecordingJavaHost host;
  std::vector<std::string> seen;
  host.setObserver([&](const RecordingJavaHost::Call& c) { seen.push_back(c.method); });
  host.setAnswer("size", "42");
  host.callStaticVoid("org/example/Host", "ping");
  host.callStaticVoid("org/example/Host", "open", "page");
  EXPECT_EQ(host.callStaticString("org/example/Host", "size"), "42");
  EXPECT_EQ(host.callStaticString("org/example/Host", "unset"), "");

  ASSERT_EQ(host.calls().size(), 4u);
  const auto& calls = host.calls();
  EXPECT_EQ(calls[0].signature, "()V");
  EXPECT_FALSE(calls[0].returnsValue());
  EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;)V");
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"page"});
  EXPECT_EQ(calls[2].signature, "()Ljava/lang/String;");
  EXPECT_TRUE(calls[2].returnsValue());
  EXPECT_EQ(calls[3].className, "org/example/Host");
  EXPECT_EQ(seen, (std::vector<std::string>{"ping", "open", "size", "unset"}));

  host.reset();
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(host.callStaticString("org/example/Host", "size"), "") << "answers go with a reset";
}

// A query that comes every frame folds into one record (and the observer
// still hears each call); varied calls must not grow the record without end.
TEST(RecordingJavaHost, FoldsRepeatsAndKeepsOnlyTheRecentCalls) {
  RecordingJavaHost host;
  int heard = 0;
  host.setObserver([&](const RecordingJavaHost::Call&) { ++heard; });
  host.callStaticVoid("org/example/Host", "open", "a");
  for (int i = 0; i < 10000; ++i) host.callStaticString("org/example/Host", "size");
  host.callStaticVoid("org/example/Host", "open", "b");
  host.callStaticVoid("org/example/Host", "open", "b");
  ASSERT_EQ(host.calls().size(), 3u);
  EXPECT_EQ(host.calls()[1].repeats, 10000);
  EXPECT_EQ(host.calls()[2].args, std::vector<std::string>{"b"});
  EXPECT_EQ(host.calls()[2].repeats, 2);
  EXPECT_EQ(heard, 10003);

  for (int i = 0; i < 10000; ++i) host.callStaticString("org/example/Host", i % 2 ? "size" : "name");
  EXPECT_LE(host.calls().size(), 4096u);
  EXPECT_GE(host.calls().size(), 2048u);
}

TEST(JavaHost, CallsGoToTheInstalledHostAndBackToASilentOne) {
  RecordingJavaHost mine;
  JavaHost::install(&mine);
  JavaHost::current().callStaticVoid("org/example/Host", "ping");
  EXPECT_EQ(mine.calls().size(), 1u);
  JavaHost::install(nullptr);
  JavaHost::current().callStaticVoid("org/example/Host", "ping");
  EXPECT_EQ(mine.calls().size(), 1u);
  EXPECT_NE(&JavaHost::current(), &mine);
  EXPECT_EQ(JavaHost::current().callStaticString("org/example/Host", "size"), "");
}

}  // namespace
