// The player hears once per run that progress cannot be saved: the first toast on screen
// after a store write missed the disk says so, and later misses say nothing more.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/Engine.h"
#include "platform/FullDisk.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/ToastManager.h"

namespace {

struct ToastScene {
  explicit ToastScene(engine::Engine& engine) : object(engine::GameObject::Create("Toast")) {
    toast.toastText = &object.AddComponent<engine::Text>("");
    toast.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
  }
  engine::GameObject& object;
  ToastManager& toast = object.AddComponent<ToastManager>();
};

TEST(UnsavedProgressToast, IsShownOnceAfterAWriteMissesTheDisk) {
  TempFolder folder;
  FullDisk disk;
  engine::Engine engine(engine::PreferenceStore::Open(folder / "prefs.sqlite"));
  engine::GameObject& object = engine::GameObject::Create("Toast");
  auto& toast = object.AddComponent<ToastManager>();
  toast.toastText = &object.AddComponent<engine::Text>("");
  toast.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  };
  frames(2);
  engine.prefs().SetInt("Coin", 5);
  frames(1);
  EXPECT_EQ(toast.toastText->text(), "") << "writes that land say nothing";

  disk.SetFull(true);
  engine.prefs().SetInt("Coin", 6);
  frames(1);
  EXPECT_EQ(toast.toastText->text(), ToastManager::kUnsavedMessage);
  EXPECT_EQ(toast.canvasGroup->alpha, 1.0f);

  toast.toastText->SetText("");
  frames(300);
  engine.prefs().SetInt("Coin", 7);
  disk.SetFull(false);
  engine.prefs().SetInt("life", 2);
  disk.SetFull(true);
  engine.prefs().SetInt("Coin", 8);
  frames(2);
  EXPECT_EQ(toast.toastText->text(), "") << "told once per run";
  disk.SetFull(false);
}

// A store file that cannot be used at all leaves the game on default progress kept in
// memory: the player is told at once, not after a write.
TEST(UnsavedProgressToast, IsShownAtOnceWhenTheStoreCannotBeUsed) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& store);
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& store) { std::filesystem::create_directories(store); }},
      {"a pipe", [](const std::filesystem::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); }},
      {"its folder a file", [](const std::filesystem::path& store) { std::ofstream(store.parent_path()) << "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TempFolder folder;
    const std::filesystem::path store = folder / "data" / "prefs.sqlite";
    if (std::string_view(c.name) != "its folder a file") std::filesystem::create_directories(store.parent_path());
    c.make(store);
    engine::Engine engine(engine::PreferenceStore::Open(store));
    ASSERT_FALSE(engine.prefs().persistent());
    ToastScene scene(engine);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(scene.toast.toastText->text(), ToastManager::kUnsavedMessage);
  }
  // A store kept in memory on purpose says nothing.
  engine::Engine engine(engine::PreferenceStore::InMemory());
  ToastScene scene(engine);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(scene.toast.toastText->text(), "");
}

}  // namespace
