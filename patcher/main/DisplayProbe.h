#pragma once

// Whether a question can be shown here. Qt ends a process whose window system does not open,
// or has no screen to put a window on, so the window system is tried first in a child process,
// which a display that never answers cannot hold for long either. A platform nobody sees (offscreen, minimal) is no display,
// whether the environment, a fallback list or the -platform argument chose it.
enum class DisplayState { NONE, UNREACHABLE, OPEN };

DisplayState ProbeDisplay(int argc, char** argv);
