// SPDX-License-Identifier: MIT
#include "sessionbuswarmup.h"

// Windows has no session bus.
SessionBusWarmup::SessionBusWarmup() = default;

SessionBusWarmup::~SessionBusWarmup() = default;
