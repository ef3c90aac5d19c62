#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

// Runs `check` in a child process (for limits that must not reach the test
// process) and expects every expectation in it to hold; its failures are
// printed.
inline void expectInChild(const std::function<void()>& check, bool asOrdinaryUser = false) {
  EXPECT_EXIT(
      {
        if (asOrdinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
          std::_Exit(99);
        check();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The same as an ordinary user, for the permission errors a player meets:
// root reads and enters every file and folder, so a child of root becomes
// "nobody" first.
inline void expectAsOrdinaryUser(const std::function<void()>& check) { expectInChild(check, true); }
