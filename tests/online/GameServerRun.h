#pragma once
// The game's online client against the real game server: tornel-server started by the test
// on a free loopback port over a SQLite file of a temporary folder, and a headless engine
// (render, input, UI, HTTP, device identity, the hosted services with the bundled or a given
// configuration) over a store in another folder, so that a test can restart the game on
// the same store and installation. The home scene's leaderboard page is built on a canvas
// of the reference screen, as the home scene builds it, with the run-wide score upload.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/LeaderboardManager.h"
#include "online/RunFrames.h"
#include "online/SendScrewData.h"
#include "online/ServerRecords.h"
#include "platform/DeviceIdentity.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/LeaderboardScreen.h"
#include "scenes/PersistentServices.h"
#include "server/ServerProcess.h"
#include "state/GeneralDataManager.h"

class GameServerTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr int kPageSize = 20;

  GameServerTest()
      : server({"--database", (serverFolder / "tornel.db").string(), "--rate", "0", "--page-size",
                std::to_string(kPageSize), "--log-level", "warn"}) {}

  std::string Host() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

  // A run of the game on the store and installation of the runs before. `configuration`:
  // the address of a configuration document, else the bundled one; `host`: the game server.
  void Start(const std::string& configuration = {}, std::string host = {}) {
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::PreferenceStore::Open(game / "prefs.sqlite"));
    if (host.empty()) host = Host();
    engine->settings().Set(engine::setting::GameServerHost, host);
    engine->settings().Set(engine::setting::FeedbackServerHost, host);
    engine->AddModule(std::make_unique<engine::RenderSystem>());
    engine->AddModule(std::make_unique<engine::Input>());
    engine->AddModule(std::make_unique<engine::UiSystem>());
    engine->AddModule(std::make_unique<engine::DeviceIdentity>(game.path()));
    auto& http = engine->AddModule(std::make_unique<engine::HttpClient>());
    engine->AddModule(std::make_unique<engine::RemoteConfig>(
        engine->clock(), http,
        engine::RemoteConfigSource{configuration, engine::RemoteConfig::BundledDocument(),
                                   game / engine::RemoteConfig::kActivatedFileName}));
    engine->AddModule(std::make_unique<engine::PushMessaging>(game / engine::PushMessaging::kRecordFileName));
  }
  // The run-wide services of the first scene: the hosted services and the score upload.
  void StartServices() {
    EnsurePersistentServices();
    EnsureGameServerClients();
  }
  // The leaderboard page on the home canvas.
  LeaderboardManager& BuildPage() {
    engine::Canvas& canvas = engine::CreateCanvas("Home", 5);
    return BuildLeaderboardScreen(canvas.transform(), 190.0f);
  }

  bool RunUntil(const std::function<bool()>& done, int frames = 1500) { return RunFramesUntil(*engine, done, frames, kStep); }
  void Frames(int n) { RunFramesUntil(*engine, [] { return false; }, n, kStep); }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

  SendScrewData& Upload() { return *SendScrewData::Inst(); }
  std::string DeviceId() const { return engine::DeviceIdentity::Find()->deviceUniqueIdentifier(); }

  // Another player's upload, straight to the server; the server's answer.
  server_records::ResponseData Seed(const std::string& device, std::int64_t score, const std::string& name = {}) {
    httplib::Client client("127.0.0.1", server.port());
    const auto answer = client.Post(std::string(server_records::kScorePath).c_str(),
                                    {{"Cookie", server_records::SessionCookieHeader(server_records::kDefaultScoreSession)}},
                                    server_records::ToWire(server_records::RequestData{device, "Not required", name, score, 0}),
                                    "application/json");
    server_records::ResponseData read;
    if (answer) server_records::FromWire(answer->body, read);
    return read;
  }
  // `count` players with falling scores from `top`, named "P1", "P2", ...
  void SeedPlayers(int count, std::int64_t top, std::int64_t step = 10) {
    for (int i = 0; i < count; ++i) Seed("seed-" + std::to_string(i), top - step * i, "P" + std::to_string(i + 1));
  }

  // The feedback the server keeps, newest first: one JSON object a line, from its own
  // "feedback" command on its database.
  std::vector<nlohmann::json> KeptFeedback() const {
    const std::string command = std::string(TORNEL_SERVER_PROGRAM) + " feedback --database " +
                                (serverFolder / "tornel.db").string() + " --log-level warn";
    std::vector<nlohmann::json> kept;
    if (std::FILE* out = ::popen(command.c_str(), "r")) {
      std::string line;
      for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c != '\n') {
          line += static_cast<char>(c);
          continue;
        }
        kept.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
      }
      ::pclose(out);
    }
    return kept;
  }

  // The rows of the list now, each as its rank text, name and whether it is tinted as the player's.
  struct Row {
    std::string rank, name, score;
    bool own;
    engine::SpritePtr badge;
  };
  std::vector<Row> Rows(const LeaderboardManager& board) const {
    std::vector<Row> rows;
    const engine::Transform& content = board.contentTransform->transform();
    for (int i = 0; i < content.childCount(); ++i) {
      engine::GameObject& row = content.GetChild(i)->gameObject();
      if (row.destroyPending()) continue;
      const LeaderboardManager::RowParts parts = LeaderboardManager::PartsOf(row);
      const auto* badge = row.transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
      rows.push_back({parts.rank->text(), parts.name->text(), parts.score->text(),
                      parts.background->color == board.ownRowColor, badge->sprite});
    }
    return rows;
  }
  // The list scrolled to its bottom (or top) as a finger would leave it.
  void ScrollTo(LeaderboardManager& board, float y) {
    board.scrollRect->StopMovement();
    board.scrollRect->SetVerticalNormalizedPosition(y);
    Frames(2);
  }

  TempFolder serverFolder, game;
  ServerProcess server;
  std::unique_ptr<engine::Engine> engine;
};
