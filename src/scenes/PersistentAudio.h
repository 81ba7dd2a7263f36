#pragma once
// The sound manager and haptics live on one object kept across scene loads; every scene
// that plays sound makes sure it exists.

// Creates the kept "Audio" object with the sound manager and the vibration manager, unless
// a sound manager already exists. Call from a scene builder.
void EnsurePersistentAudio();
