// SPDX-License-Identifier: MIT
#include "deathreport.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// On one of these signals, writes the running step and the seed to standard error, then puts the
// former action back and raises the signal again, so the process still ends as it would have.
// Under the address sanitizer the same report also serves as its death callback. The state is
// global because a signal handler is given no object, and at() has to be called for each step to
// keep the number current.
const int deadlysignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile std::sig_atomic_t runningstep = 0;
unsigned runningseed = 0;
struct sigaction previousactions[NSIG];

// What follows runs in a dying process: only async-signal-safe calls.
void writetext(const char *text)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, strlen(text));
}

void writenumber(unsigned long value)
{
    // Filled from the back; 24 characters hold the 20 digits of the largest 64-bit value.
    char digits[24];
    char *first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, first, digits + sizeof digits - first);
}

void reportdeath()
{
    writetext("\nthe soak died in step ");
    writenumber(static_cast<unsigned long>(runningstep));
    writetext(" of seed ");
    writenumber(runningseed);
    writetext("\n");
}

void ondeadlysignal(int signal)
{
    reportdeath();
    sigaction(signal, &previousactions[signal], nullptr);
    raise(signal);
}

}

DeathReport::DeathReport(unsigned seed)
{
    runningseed = seed;
    struct sigaction action = {};
    action.sa_handler = ondeadlysignal;
    for (int signal : deadlysignals)
        sigaction(signal, &action, &previousactions[signal]);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(reportdeath);
#endif
}

DeathReport::~DeathReport()
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(nullptr);
#endif
    for (int signal : deadlysignals)
        sigaction(signal, &previousactions[signal], nullptr);
}

void DeathReport::at(unsigned step)
{
    runningstep = static_cast<std::sig_atomic_t>(step);
}
