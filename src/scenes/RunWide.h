#pragma once
// The object that carries the run-wide components (sounds, hosted services, advertising):
// made by the first scene that asks for it, kept by its DontDestroyThis for the whole run.

namespace engine {
class Transform;
}

// The run-wide root, made on the first call.
engine::Transform& RunWideRoot();
