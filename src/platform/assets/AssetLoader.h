#pragma once
// The asset loader: finds JSON asset definitions by the labels they declare and loads
// them into typed values, completing on a later frame on the main thread.
//
// A definition is a JSON object anywhere under an asset root with a "labels" array, e.g.
//   { "labels": ["AudioClips"], "id": "Btn", "audioClip": "Btn.wav", ... }
// Files it names (clips) are looked up next to it in every root in turn, so definitions
// authored in the source tree find the clips the build generates.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/AssetRequest.h"

namespace engine {

struct AssetLocation {
  std::string primaryKey;          // the path below its root, e.g. "audio/Btn.json"
  std::filesystem::path file;      // where it is
  std::vector<std::string> labels;
};

// A definition being loaded, as a reader sees it; valid only during the reader's call.
class AssetDocument {
 public:
  AssetDocument(const AssetLocation& location, const nlohmann::json& json,
                const std::vector<std::filesystem::path>& roots)
      : location_(location), json_(json), roots_(roots) {}

  const AssetLocation& location() const { return location_; }
  const nlohmann::json& json() const { return json_; }
  // The file `name` in this definition's folder, in the first root that has it.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;

 private:
  const AssetLocation& location_;
  const nlohmann::json& json_;
  const std::vector<std::filesystem::path>& roots_;
};

// Turns a parsed definition into a T; on failure returns false and says why in `error`.
// Runs on the main thread inside the loader's frame hook.
template <class T>
using AssetReader = std::function<bool(const AssetDocument& doc, T& out, std::string& error)>;

// Main thread only. Requests are served in the order made, at the start of the next frame.
class AssetLoader : public EngineModule {
 public:
  // `clock` is the engine's; `roots` are searched in order.
  AssetLoader(const FrameClock& clock, std::vector<std::filesystem::path> roots);

  // The game's asset folders (see AssetFolders.h): authored and generated assets.
  static std::vector<std::filesystem::path> DefaultRoots();
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // Every definition that carries `label`, ordered by root and then by path. A JSON file
  // that does not parse, or whose "labels" is not a list of texts, is skipped with one
  // log line; files without "labels" are not definitions and are passed over quietly.
  // Never fails: an unknown label gives an empty list.
  // With a `folder` (relative, e.g. "audio"), only that folder of each root is searched,
  // so that a label whose definitions live together costs no read of other assets (the
  // levels are hundreds of JSON files).
  AssetHandle<std::vector<AssetLocation>> LoadResourceLocations(std::string label,
                                                                std::filesystem::path folder = {});

  // Reads and parses `location` and hands it to `reader`. Fails, saying why, when the file
  // is gone or unreadable, is not a JSON object, or the reader refuses it.
  template <class T>
  AssetHandle<T> LoadAsset(const AssetLocation& location, AssetReader<T> reader) {
    auto handle = std::make_shared<AsyncRequest<T>>();
    Enqueue([this, location, reader = std::move(reader), handle] {
      std::string error;
      nlohmann::json json;
      T value{};
      if (!ReadDefinition(location, json, error) ||
          !reader(AssetDocument(location, json, roots_), value, error)) {
        handle->Fail(location.primaryKey + ": " + error);
        return;
      }
      handle->Succeed(std::move(value));
    });
    return handle;
  }

  // Runs the requests made in earlier frames.
  void OnFrameStart() override;

 private:
  void Enqueue(std::function<void()> job);
  static bool ReadDefinition(const AssetLocation& location, nlohmann::json& json, std::string& error);
  std::vector<AssetLocation> Scan(const std::string& label, const std::filesystem::path& folder) const;

  struct Job {
    std::uint64_t frame;
    std::function<void()> run;
  };
  const FrameClock& clock_;
  std::vector<std::filesystem::path> roots_;
  std::vector<Job> jobs_;
};

}  // namespace engine
