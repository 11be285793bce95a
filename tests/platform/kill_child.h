#pragma once
// For the kill tests: runs `work(ready)` (which never returns) in a child process, kills the
// child with SIGKILL after `delay` and reaps it. Fails the test if the child ended by itself.
// With afterReady, the delay counts from the child's call of ready() instead of the fork, so
// that however slow the child's start, the kill lands in the work that follows it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qv::testing {

template <class Work>
void killWhileRunning(std::chrono::microseconds delay, Work work, bool afterReady = false) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        work([fd = pipeFds[1]] {
            const char byte = 1;
            if (write(fd, &byte, 1) != 1) _exit(5);
        });
        _exit(4);
    }
    close(pipeFds[1]);
    char byte = 0;
    const bool ready = !afterReady || read(pipeFds[0], &byte, 1) == 1;
    close(pipeFds[0]);
    if (ready) std::this_thread::sleep_for(delay);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with status " << status;
}

}  // namespace qv::testing
