// SPDX-License-Identifier: MIT
#pragma once

// Qt's DirectShow player loads and renders each track in a worker thread of
// its own that never enters a COM apartment. COM serves such a thread only
// while some thread of the process is in the multithreaded apartment. Under
// Wine that is only the filter graph's own thread, which is not always there
// when the worker needs it: the track then fails to open (CO_E_NOTINITIALIZED)
// or to render (VFW_E_CANNOT_RENDER), and the music stays silent. This keeps the multithreaded apartment for the life of the
// process, once, before the first player is made; where there is no COM it
// does nothing.
void keepmultithreadedapartment();
