#pragma once
// Writes a level in the file format that ParseLevel reads (assets/levels/README.md), for
// tools that make or rewrite levels. Every hole is written, so a written level reads back
// equal to the one written.

#include <string>

#include "puzzle/LevelData.h"

// The level as JSON text, two-space indented, ending in a newline. Meant for a level the
// loader returned; an index out of range (a hand-made LevelData) is written as an empty
// name, with a log line, and the loader will refuse the result. Pure; any thread.
std::string WriteLevel(const LevelData& level);
