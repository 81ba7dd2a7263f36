// The player hears once per run that progress cannot be saved: the first toast on screen
// after a store write missed the disk says so, and later misses say nothing more.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/FullDisk.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/ToastManager.h"

namespace {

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

}  // namespace
