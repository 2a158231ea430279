// SPDX-License-Identifier: MIT
#include "decoderrank.h"

#include <QByteArray>

// Hands the ranks to GStreamer through the environment; an existing value is kept whole, not
// merged.
void prefermpg123decoder()
{
    if (!qEnvironmentVariableIsSet("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "mpg123audiodec:MAX,kmssink:NONE,waylandsink:NONE");
}
