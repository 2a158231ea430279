// SPDX-License-Identifier: MIT
#include "gstreamerplugins.h"

// The Windows game plays through DirectShow, without GStreamer.
void usegameplugins()
{
}
