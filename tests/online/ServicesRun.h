#pragma once
// One run of the game's hosted services as the program sets them up: a headless engine
// with the HTTP client and the service modules keeping their files in one data folder,
// and the kept HostedServices object. A test makes several runs one after another to see
// what a later start of the app finds on disk.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "online/HostedServices.h"
#include "online/RunFrames.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Analytics.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "scenes/PersistentServices.h"

struct ServicesRunOptions {
  std::string address;  // of the configuration document; empty: the bundled one
  bool analytics = true;
  bool messaging = true;
};

class ServicesRun {
 public:
  ServicesRun(const std::filesystem::path& dataFolder, const ServicesRunOptions& options)
      : http(engine.AddModule(std::make_unique<engine::HttpClient>())) {
    if (options.analytics) engine.AddModule(std::make_unique<engine::Analytics>(dataFolder));
    engine.AddModule(std::make_unique<engine::RemoteConfig>(
        engine.clock(), http,
        engine::RemoteConfigSource{options.address, engine::RemoteConfig::BundledDocument(),
                                   dataFolder / engine::RemoteConfig::kActivatedFileName}));
    if (options.messaging)
      engine.AddModule(std::make_unique<engine::PushMessaging>(dataFolder / engine::PushMessaging::kRecordFileName));
    EnsurePersistentServices();
  }

  HostedServices& services() { return *HostedServices::Inst(); }

  // Runs frames until the chain has reached its configuration step, which logs the
  // welcome message whether or not a configuration is applied.
  bool RunChain(const LogCapture& capture) {
    const auto welcomes = [&] {
      const std::string text = capture.text();
      std::size_t count = 0;
      constexpr std::string_view kLine = "Welcome message: ";
      for (auto at = text.find(kLine); at != std::string::npos; at = text.find(kLine, at + 1)) ++count;
      return count;
    };
    const std::size_t before = welcomes();
    return RunFramesUntil(engine, [&] { return welcomes() > before; });
  }

  engine::Engine engine;
  engine::HttpClient& http;
};
