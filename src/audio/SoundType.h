/*
 * Splits sounds into effects and music, each with its own switch.
 */
#pragma once

enum class SoundType { SoundEffect = 0, Music = 1 };
