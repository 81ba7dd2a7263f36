#pragma once
// The outlines the editor's palette offers: those the shipped levels use, the most used
// first, each shape once (outlines that differ by a few hundredths are one shape; the size
// buttons make the others). Pure; any thread.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "puzzle/LevelLoader.h"

using Outline = std::vector<glm::vec2>;

// At most `count` outlines of the levels `folder` loaded.
std::vector<Outline> OutlinePalette(const LevelFolder& folder, std::size_t count);
