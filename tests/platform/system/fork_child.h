// Test helper: runs a function in a forked child and answers its exit code
// (the function's result), or -1 when the child did not end normally.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace qv::test {

inline int inChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace qv::test
