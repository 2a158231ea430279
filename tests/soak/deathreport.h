// SPDX-License-Identifier: MIT
#pragma once

// Names the seed and the step of the run when the process dies of a signal or
// of a sanitizer's report, which end it before any failure message. Stands
// back when it goes, so that the leak check at exit is not taken for a step.
class DeathReport
{
public:
    explicit DeathReport(unsigned seed);
    ~DeathReport();
    DeathReport(const DeathReport &) = delete;
    DeathReport &operator=(const DeathReport &) = delete;

    void at(unsigned step);
};
