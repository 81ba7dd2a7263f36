#pragma once
// The local stand-in for the hosted remote-configuration service. A configuration is a
// JSON object whose members are the parameters: a text member is the parameter's value,
// any other member (an object, a number) is kept as its JSON text, so a document can
// hold a nested configuration as it is:
//
//   { "welcome_message": "Hello", "data": { "success": true, "data": { ... } } }
//
// Fetching brings a document from the address into the "fetched" slot; activating makes
// the fetched values the ones GetString reads and writes them to the activated file, which
// a later run starts from. A failed fetch changes nothing, so the values read are those
// last activated on this device. With no address the bundled document is "fetched", and
// the game runs fully offline. Main thread only; completions run from the frame hook.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoundedJson.h"
#include "platform/Engine.h"
#include "platform/net/HttpClient.h"

namespace engine {

struct RemoteConfigSettings {
  std::chrono::milliseconds fetchTimeout{60000};
  // A fetch asked with the default cache age reuses the last fetch this young.
  std::chrono::milliseconds minimumFetchInterval{std::chrono::hours(12)};
};

struct RemoteConfigSource {
  std::string address;                   // where documents are fetched from; empty: offline
  std::filesystem::path bundledDocument; // what an offline fetch reads
  std::filesystem::path activatedFile;   // the last activated values; empty: kept in memory only
};

struct FetchResult {
  enum class Outcome { Fetched, Cached, Failed };
  Outcome outcome = Outcome::Failed;
  std::string error;  // why it failed
};

class RemoteConfig final : public EngineModule {
 public:
  static constexpr std::string_view kActivatedFileName = "remote_config.json";
  // A configuration is a few hundred bytes of flat settings; anything past these bounds is
  // refused, at the HTTP client for a fetched answer (after decompression).
  // A key given twice would leave the choice of value to the parser, so it is refused.
  static constexpr JsonLimits kDocumentLimits{.maxBytes = 256u << 10, .maxDepth = 16, .refuseDuplicateKeys = true};
  using Parameters = std::map<std::string, std::string, std::less<>>;

  // Reads the activated file now (a missing one is not an error; one that does not parse
  // logs a warning and is ignored). `clock` is the engine's: the minimum fetch interval
  // counts its real seconds, so the first fetch of a run always asks. `http` must outlive
  // this module (add it to the engine first).
  RemoteConfig(const FrameClock& clock, HttpClient& http, RemoteConfigSource source);
  ~RemoteConfig() override;
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // The remote-configuration module of the current engine, or null when there is none.
  static RemoteConfig* Find();
  // The parameters of a configuration document; nothing, with the reason, when it is past
  // the limits or not a JSON object. Pure; never throws.
  static std::optional<Parameters> ParseDocument(std::string_view text, std::string& error);
  // Whether an answer's Content-Type names JSON ("application/json", or a type ending in
  // "+json", with any parameters); an answer of another type is refused unread.
  static bool IsJsonContentType(std::string_view contentType);
  // The document shipped in assets/config.
  static std::filesystem::path BundledDocument();

  // Whether fetches read the bundled document: no address to fetch from.
  bool offline() const { return source_.address.empty(); }
  void SetConfigSettings(const RemoteConfigSettings& settings) { settings_ = settings; }
  const RemoteConfigSettings& configSettings() const { return settings_; }
  // What GetString reads for a parameter no activated document holds.
  void SetDefaults(Parameters defaults) { defaults_ = std::move(defaults); }
  // A check of every fetched document before it can be activated: it gives why the
  // values are refused, or nothing. A refused fetch fails like one that did not arrive,
  // so the last activated values (and their file) stay.
  using Check = std::function<std::optional<std::string>(const Parameters&)>;
  void SetCheck(Check check) { check_ = std::move(check); }

  // Asks for the document unless the last successful fetch of this run is younger than
  // `cacheAge` (Cached: nothing is sent, the fetched values stay). A zero age always
  // asks. `done` runs from a later frame hook; fetches asked while one is under way share
  // its outcome. A failure logs one warning.
  void Fetch(std::chrono::milliseconds cacheAge, std::function<void(const FetchResult&)> done);
  // The same with the minimum fetch interval as the cache age.
  void Fetch(std::function<void(const FetchResult&)> done);

  // Makes the values of the last successful fetch the active ones and writes them to the
  // activated file. False when no fetch has brought values since the last activation;
  // the active values stay as they are.
  bool Activate();

  // The active value of `key`, else its default, else empty.
  std::string GetString(std::string_view key) const;

  void OnFrameStart() override;

 private:
  using Completion = std::function<void(const FetchResult&)>;
  void Finish(const FetchResult& result);
  void Fetched(const std::string& text);  // parses a fetched document

  const FrameClock& clock_;
  HttpClient& http_;
  RemoteConfigSource source_;
  RemoteConfigSettings settings_;
  Parameters defaults_;
  Check check_;
  Parameters active_;
  std::optional<Parameters> fetched_;  // brought by a fetch and not yet activated
  std::optional<double> lastFetchAt_;  // clock real seconds of the last successful fetch
  std::optional<HttpRequestId> request_;
  std::vector<Completion> waiting_;    // of the fetch under way
  std::vector<std::pair<Completion, FetchResult>> due_;  // results for the next frame hook
};

}  // namespace engine
