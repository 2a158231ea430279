// SPDX-License-Identifier: MIT
#pragma once

// GStreamer picks the MP3 decoder of the highest rank among those installed;
// where FFmpeg's plug-ins are installed that is theirs, which loads FFmpeg and
// a hundred libraries more for music the light mpg123 decoder of the good
// plug-ins plays as well. Qt Multimedia also makes a video sink for every
// player, music or not, trying each one installed until one works; the KMS and
// Wayland sinks of the bad plug-ins take seconds to give up under X11, and the
// music waits for them. Ranks mpg123 first and those sinks out unless the user
// has set GST_PLUGIN_FEATURE_RANK; to be called before anything starts
// GStreamer.
void prefermpg123decoder();
