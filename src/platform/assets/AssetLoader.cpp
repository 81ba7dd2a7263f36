/*
 * Queues asset requests and serves them from the frame hook. Enqueue stamps each job with the
 * current frame; OnFrameStart runs those from earlier frames, and each job fills the handle its
 * caller already holds. Scanning and loading share the same size-limited read and object check,
 * but a scan logs a bad file and goes on, while a load fails with the reason.
 */
#include "platform/assets/AssetLoader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "platform/assets/AssetFolders.h"

namespace engine {
namespace {

// An asset definition is a small flat object (a sound's file, labels and volume).
constexpr JsonLimits kDefinitionLimits{.maxBytes = 64u << 10, .maxDepth = 8};

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::optional<std::string> read = ReadRegularFile(file, kDefinitionLimits.maxBytes, error);
  if (!read) return false;
  text = std::move(*read);
  return true;
}

bool ParseObject(const std::string& text, nlohmann::json& json, std::string& error) {
  std::optional<nlohmann::json> parsed = ParseJson(text, kDefinitionLimits, error);
  if (!parsed) {
    error = "not valid JSON: " + error;
    return false;
  }
  json = std::move(*parsed);
  if (!json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  return true;
}

// The labels a definition declares; false when "labels" is there but malformed.
bool ReadLabels(const nlohmann::json& json, std::vector<std::string>& labels) {
  const auto it = json.find("labels");
  // A file without labels is accepted with an empty list, so Scan passes over it without a
  // warning.
  if (it == json.end()) return true;
  if (!it->is_array()) return false;
  for (const auto& l : *it) {
    // Labels read before the bad entry stay in the list; Scan drops the whole location on false.
    if (!l.is_string()) return false;
    labels.push_back(l.get<std::string>());
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> AssetDocument::Resolve(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  // The key is relative to its root, so its folder fits under every root: "audio/Btn.json" naming
  // "Btn.wav" is tried as audio/Btn.wav in each.
  const std::filesystem::path folder = std::filesystem::path(location_.primaryKey).parent_path();
  for (const auto& root : roots_) {
    std::error_code ec;
    const std::filesystem::path candidate = root / folder / name;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

AssetLoader::AssetLoader(const FrameClock& clock, std::vector<std::filesystem::path> roots)
    : clock_(clock), roots_(std::move(roots)) {}

std::vector<std::filesystem::path> AssetLoader::DefaultRoots() {
  return AssetFolders();
}

AssetHandle<std::vector<AssetLocation>> AssetLoader::LoadResourceLocations(std::string label,
                                                                           std::filesystem::path folder) {
  auto handle = std::make_shared<AsyncRequest<std::vector<AssetLocation>>>();
  // The job shares ownership of the handle, so the request can still complete after the caller
  // lets go of it.
  Enqueue([this, label = std::move(label), folder = std::move(folder), handle] {
    handle->Succeed(Scan(label, folder));
  });
  return handle;
}

void AssetLoader::OnFrameStart() {
  // Jobs queued while these run (by completion callbacks) wait for the next frame.
  std::vector<Job> due;
  std::vector<Job> later;
  // A job stamped 7 waits while the frame count is 7 and runs once it is 8. Both lists keep the
  // order in which the requests were made.
  for (Job& j : jobs_) (j.frame < clock_.frameCount ? due : later).push_back(std::move(j));
  // Replaced before any job runs, so a callback that makes a new request appends to this list and
  // not to the one being walked.
  jobs_ = std::move(later);
  for (Job& j : due) j.run();
}

void AssetLoader::Enqueue(std::function<void()> job) { jobs_.push_back({clock_.frameCount, std::move(job)}); }

bool AssetLoader::ReadDefinition(const AssetLocation& location, nlohmann::json& json, std::string& error) {
  std::string text;
  // Stops at the first failure, so the error names the step that failed.
  return ReadText(location.file, text, error) && ParseObject(text, json, error);
}

std::vector<AssetLocation> AssetLoader::Scan(const std::string& label, const std::filesystem::path& folder) const {
  std::vector<AssetLocation> found;
  for (const auto& root : roots_) {
    std::error_code ec;
    const std::filesystem::path searched = folder.empty() ? root : root / folder;
    // A root without the folder is passed over, since assets may be spread over several roots.
    if (!std::filesystem::is_directory(searched, ec)) continue;
    std::vector<std::filesystem::path> files;
    // An error during the walk ends it for this root; the files found until then are still used.
    for (auto it = std::filesystem::recursive_directory_iterator(searched, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no set order; sorting makes the result the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::string text, error;
      nlohmann::json json;
      // The key is taken from the root even when only a subfolder is searched, because Resolve
      // needs that folder in it.
      AssetLocation location{file.lexically_relative(root).generic_string(), file, {}};
      if (!ReadText(file, text, error) || !ParseObject(text, json, error)) {
        spdlog::warn("AssetLoader: skipping {}: {}; fix or remove the file", file.string(), error);
        continue;
      }
      if (!ReadLabels(json, location.labels)) {
        spdlog::warn("AssetLoader: skipping {}: \"labels\" must be a list of texts", file.string());
        continue;
      }
      // A key present under two roots gives two entries, as nothing here merges them.
      if (std::find(location.labels.begin(), location.labels.end(), label) != location.labels.end())
        found.push_back(std::move(location));
    }
  }
  return found;
}

}  // namespace engine
