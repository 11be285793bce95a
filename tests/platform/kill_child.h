#pragma once
// For the kill tests: runs `work` (which never returns) in a child process, kills the child
// with SIGKILL after `delay` and reaps it. Fails the test if the child ended by itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qv::testing {

template <class Work>
void killWhileRunning(std::chrono::microseconds delay, Work work) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work();
        _exit(4);
    }
    std::this_thread::sleep_for(delay);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself with status " << status;
}

}  // namespace qv::testing
