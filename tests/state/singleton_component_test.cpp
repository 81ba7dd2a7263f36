/*
 * Checks which component Inst() returns for a SingletonComponent class: the registered instance
 * first, otherwise a live copy found by searching active objects. Solo registers through the base
 * creation hook, while GeneralDataManager has its own hook and depends on the search. Frames are
 * stepped after a Destroy so that Inst() is asked once the object is gone.
 */
#include "state/SingletonComponent.h"

#include "state/GeneralDataManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Registers through the base creation hook.
class Solo : public SingletonComponent<Solo> {};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, TheFirstInstanceIsRegisteredAndALaterCopyIsLeftAlone) {
  auto& first = GameObject::Create("first").AddComponent<Solo>();
  auto& second = GameObject::Create("second").AddComponent<Solo>();
  Frames(2);
  EXPECT_EQ(Solo::Inst(), &first);
  EXPECT_FALSE(second.destroyPending());
  EXPECT_EQ(second.gameObject().GetComponent<Solo>(), &second) << "the copy is not destroyed";
}

TEST_F(SingletonTest, TheRegisteredInstanceIsReturnedEvenWhenInactive) {
  auto& solo = GameObject::Create("solo").AddComponent<Solo>();
  // The search skips inactive objects, so only registration can explain the match below.
  solo.gameObject().SetActive(false);
  EXPECT_EQ(Solo::Inst(), &solo);
}

TEST_F(SingletonTest, WhenTheRegisteredOneDiesTheSearchFindsALiveCopy) {
  auto& first = GameObject::Create("first").AddComponent<Solo>();
  auto& second = GameObject::Create("second").AddComponent<Solo>();
  engine::Destroy(&first.gameObject());
  Frames(1);
  // The second copy did not register, since the first held the place when it was created; the
  // search finds it.
  EXPECT_EQ(Solo::Inst(), &second);
  engine::Destroy(&second.gameObject());
  Frames(1);
  EXPECT_EQ(Solo::Inst(), nullptr);
  auto& third = GameObject::Create("third").AddComponent<Solo>();
  // Inactive, so a match cannot come from the search.
  third.gameObject().SetActive(false);
  EXPECT_EQ(Solo::Inst(), &third) << "a copy made after the registered one died registers";
}

TEST_F(SingletonTest, AClassWithItsOwnCreationHookIsOnlyFoundBySearch) {
  auto& manager = GameObject::Create("data").AddComponent<GeneralDataManager>();
  EXPECT_EQ(GeneralDataManager::Inst(), &manager);
  manager.gameObject().SetActive(false);
  EXPECT_EQ(GeneralDataManager::Inst(), nullptr) << "never registered, and the search skips inactive objects";
  manager.gameObject().SetActive(true);
  EXPECT_EQ(GeneralDataManager::Inst(), &manager);
}

}  // namespace
