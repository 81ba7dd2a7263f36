#pragma once
// The values the advertising SDK hands to the game: requests, errors, paid values,
// rewards, response information, initialisation status and the app state.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine::ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

// What the app-state notifier reports: the app went behind other windows (or was
// minimised) or came back.
enum class AppState { Background = 0, Foreground = 1 };
std::string_view ToString(AppState state);  // "Background", "Foreground"

// A request for one ad. The house inventory needs no targeting, so it carries no options.
struct AdRequest {};

// Codes as a network SDK numbers them, so that logs read the same.
enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NoFill = 3, AdReused = 4, AdAlreadyShowing = 5 };

// Why a load or a show failed.
struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;

  // "Code: 3, Message: No fill."
  std::string ToString() const;
};

// The value an impression earned, in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

// What a rewarded ad pays once its countdown has run out.
struct Reward {
  double amount = 0;
  std::string type;
};

// Where a loaded ad came from, for the logs.
struct ResponseInfo {
  std::string responseId;
  std::string adapterClassName;
  std::string title;  // the house ad shown

  // { "Response ID": "...", "Mediation Adapter Class Name": "...", "Title": "..." }
  std::string ToString() const;
};

struct AdapterStatus {
  enum class State { NotReady, Ready };
  State state = State::NotReady;
  std::string description;
  int latencyMillis = 0;
};
std::string_view ToString(AdapterStatus::State state);  // "NotReady", "Ready"

// The outcome of a successful initialisation: every adapter by name.
struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapters;
};

}  // namespace engine::ads
