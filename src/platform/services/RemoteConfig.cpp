/*
 * Fetches a JSON document of parameters, over HTTP or from a bundled file, and serves its values
 * by key. A document passes through parsing and an optional check into a fetched slot, and
 * Activate moves it to the active values and saves them for the next start. Completions wait in
 * one list while a fetch runs, then move with their result to a second list that the frame hook
 * empties, so no completion runs inside Fetch.
 */
#include "platform/services/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "platform/assets/AssetFolders.h"

namespace engine {
namespace {

using Parameters = RemoteConfig::Parameters;

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error) {
  return ReadRegularFile(file, RemoteConfig::kDocumentLimits.maxBytes, error);
}

// Bytes that are not UTF-8 are replaced on writing, because the default dump would throw on them.
bool WriteDocument(const std::filesystem::path& file, const Parameters& parameters, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return ReplaceFile(file, nlohmann::json(parameters).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n',
                     error);
}

}  // namespace

std::optional<Parameters> RemoteConfig::ParseDocument(std::string_view text, std::string& error) {
  const std::optional<nlohmann::json> parsed = ParseJson(text, kDocumentLimits, error);
  if (!parsed) return std::nullopt;
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    error = std::string("the document is a JSON ") + doc.type_name() + ", not an object";
    return std::nullopt;
  }
  Parameters parameters;
  // For {"a": "x", "n": 3, "o": {"b": 1}} the stored strings are x, 3 and {"b":1}: text loses its
  // quotes, everything else stays JSON that a reader can parse again.
  for (const auto& [key, value] : doc.items())
    parameters[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return parameters;
}

bool RemoteConfig::IsJsonContentType(std::string_view contentType) {
  // Parameters after the semicolon are cut off first, then spaces and case are evened out:
  // "Application/JSON; charset=utf-8" becomes "application/json". "application/problem+json"
  // passes too, while "text/json" does not.
  std::string type(contentType.substr(0, contentType.find(';')));
  std::erase_if(type, [](unsigned char c) { return std::isspace(c); });
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type == "application/json" || (type.starts_with("application/") && type.ends_with("+json"));
}

RemoteConfig::RemoteConfig(const FrameClock& clock, HttpClient& http, RemoteConfigSource source)
    : clock_(clock), http_(http), source_(std::move(source)) {
  std::error_code ec;
  // No file: nothing activated on this device yet.
  if (source_.activatedFile.empty() || !std::filesystem::exists(source_.activatedFile, ec)) return;
  std::string error;
  const std::optional<std::string> text = ReadText(source_.activatedFile, error);
  if (!text)
    spdlog::warn("RemoteConfig: ignoring {}; starting with no activated values", error);
  else if (auto parameters = ParseDocument(*text, error))
    active_ = std::move(*parameters);
  else
    spdlog::warn("RemoteConfig: ignoring {}: {}; starting with no activated values", source_.activatedFile.string(),
                 error);
}

RemoteConfig::~RemoteConfig() {
  // The response callback captures this object, so a request still under way must not outlive it.
  if (request_) http_.Cancel(*request_);
}

RemoteConfig* RemoteConfig::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<RemoteConfig>() : nullptr;
}

std::filesystem::path RemoteConfig::BundledDocument() {
  return AssetPath("config/remote_config.json");
}

void RemoteConfig::Fetch(std::function<void(const FetchResult&)> done) {
  Fetch(settings_.minimumFetchInterval, std::move(done));
}

void RemoteConfig::Fetch(std::chrono::milliseconds cacheAge, std::function<void(const FetchResult&)> done) {
  // A caller that joins a running fetch gets its outcome whatever cache age it asked for.
  if (request_) {
    waiting_.push_back(std::move(done));
    return;
  }
  // The clock counts seconds and the age is in milliseconds. With the last success at 10.0 and now
  // 12.5, 2500 ms have passed: an age of 5000 answers Cached, an age of 2000 fetches again. An age
  // of 0 can never exceed the elapsed time, so it always fetches.
  if (lastFetchAt_ && (clock_.unscaledTime - *lastFetchAt_) * 1000.0 < static_cast<double>(cacheAge.count())) {
    due_.emplace_back(std::move(done), FetchResult{FetchResult::Outcome::Cached, {}});
    return;
  }
  // Must come before the offline branch, which reaches Finish within this same call; a completion
  // queued later would miss the result.
  waiting_.push_back(std::move(done));
  if (source_.address.empty()) {
    std::string error;
    std::error_code ec;
    if (const std::optional<std::string> text = ReadText(source_.bundledDocument, error))
      Fetched(*text);
    else
      Finish({FetchResult::Outcome::Failed,
              "cannot read " + (std::filesystem::exists(source_.bundledDocument, ec) ? error
                                                                                   : source_.bundledDocument.string())});
    return;
  }
  request_ = http_.Get(source_.address, settings_.fetchTimeout, [this](const HttpResponse& response) {
    // Cleared first, so the next Fetch starts a new request instead of joining a finished one, and
    // the destructor has nothing to cancel.
    request_.reset();
    if (response.ok() && !IsJsonContentType(response.contentType))
      Finish({FetchResult::Outcome::Failed,
              "the answer is " + (response.contentType.empty() ? std::string("of no content type")
                                                               : "\"" + response.contentType + "\"") +
                  ", not JSON"});
    else if (response.ok())
      Fetched(response.body);
    else
      Finish({FetchResult::Outcome::Failed,
              response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error});
  }, kDocumentLimits.maxBytes);
}

void RemoteConfig::Fetched(const std::string& text) {
  std::string error;
  std::optional<Parameters> parameters = ParseDocument(text, error);
  // The check sees only documents that parsed. A refusal empties the parameters and puts its
  // reason in the error, so both kinds of failure leave through the same branch below.
  if (parameters && check_)
    if (std::optional<std::string> refused = check_(*parameters)) {
      parameters.reset();
      error = std::move(*refused);
    }
  if (!parameters) {
    Finish({FetchResult::Outcome::Failed, error});
    return;
  }
  // Replaces an earlier document that was fetched but not activated. The time is stamped on
  // success only, so after a failure the cache age does not hold back the next attempt.
  fetched_ = std::move(parameters);
  lastFetchAt_ = clock_.unscaledTime;
  Finish({FetchResult::Outcome::Fetched, {}});
}

void RemoteConfig::Finish(const FetchResult& result) {
  if (result.outcome == FetchResult::Outcome::Failed)
    spdlog::warn("RemoteConfig: fetch from {} failed: {}; the last activated values stay",
                 source_.address.empty() ? "the bundled document" : source_.address, result.error);
  // An offline fetch ends inside Fetch: its completions still wait for the frame hook.
  for (Completion& done : waiting_) due_.emplace_back(std::move(done), result);
  waiting_.clear();
}

bool RemoteConfig::Activate() {
  if (!fetched_) return false;
  // Moving out of the optional leaves it engaged, so the reset is what makes a second Activate
  // return false instead of installing the moved-from map.
  active_ = std::move(*fetched_);
  fetched_.reset();
  std::string error;
  // The new values are already active here, so a failed write costs only their survival into the
  // next run, and the result is still true.
  if (!source_.activatedFile.empty() && !WriteDocument(source_.activatedFile, active_, error))
    spdlog::warn("RemoteConfig: cannot write {}: {}; the values are active for this run only",
                 source_.activatedFile.string(), error);
  return true;
}

std::string RemoteConfig::GetString(std::string_view key) const {
  // A key present with an empty value counts as found, so its default is not used.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void RemoteConfig::OnFrameStart() {
  // Fetches asked by these completions report at the next frame hook.
  std::vector<std::pair<Completion, FetchResult>> due;
  // Completions may call Fetch, which can append to the member list. Looping over a swapped-out
  // copy keeps the iteration valid.
  due.swap(due_);
  for (auto& [done, result] : due)
    if (done) done(result);
}

}  // namespace engine
