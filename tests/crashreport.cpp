// SPDX-License-Identifier: MIT
// Compiled into every test program of the Linux build: a test that dies of a
// fatal signal, in a test function or outside one (on a thread of its own, at
// the exit of the process), says which signal and where every thread was,
// and then dies of it. Set before main, the handlers stand in for QtTest's
// own, which are there only while the test functions run (QtTest keeps a
// handler that was there before it); AddressSanitizer's, which report as
// much, stay where they are.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int fatalsignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void say(const char *text)
{
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0)
        return;
}

// gdb, started from here, reads every thread of this process, which waits.
void printthreads()
{
    char pid[16];
    std::snprintf(pid, sizeof pid, "%d", static_cast<int>(getpid()));
    const pid_t reader = fork();
    if (reader == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("gdb", "gdb", "-nx", "-batch", "-p", pid, "-ex", "thread apply all bt", static_cast<char *>(nullptr));
        say("no backtrace: gdb could not be started\n");
        _exit(127);
    }
    if (reader > 0)
        waitpid(reader, nullptr, 0);
}

void ondeath(int number)
{
    char line[96];
    std::snprintf(line, sizeof line, "\nThe test died of signal %d (SIG%s); its threads:\n", number, sigabbrev_np(number));
    say(line);
    printthreads();
    say("End of the threads of the test that died.\n");
    signal(number, SIG_DFL);
    raise(number);
}

struct CrashReport
{
    CrashReport()
    {
        // gdb runs as a child of this process, which Yama would not let read it.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
        struct sigaction action = {};
        action.sa_handler = ondeath;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        for (int number : fatalsignals) {
            struct sigaction present = {};
            sigaction(number, nullptr, &present);
            if (present.sa_handler == SIG_DFL && !(present.sa_flags & SA_SIGINFO))
                sigaction(number, &action, nullptr);
        }
    }
} const crashreport;

}
