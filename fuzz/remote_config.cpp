// A fetched remote-configuration document, as the game reads it: the document's
// parameters, then the configuration record in its "data" parameter.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/RemoteConfigData_.h"
#include "platform/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto parameters = engine::RemoteConfig::ParseDocument(text, error);
  if (!parameters) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto found = parameters->find("data");
  if (found == parameters->end()) return 0;
  // What the fetch check refuses is exactly what would not apply.
  if (RemoteConfigData_::Fault(found->second).has_value() == RemoteConfigData_::Parse(found->second).has_value())
    std::abort();
  return 0;
}
