// Look-ups of a component or a module by type keep their answers: whatever is added,
// destroyed or removed between two look-ups, each gives what a walk over the object's
// components (the engine's modules) in order would give, a base type finding the first
// component derived from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class Base : public engine::Component {};
class Derived : public Base {};
class Other : public engine::Component {};

// The first live component of type T, by a walk.
template <class T> T* Walk(const GameObject& g) {
  for (const auto& c : g.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
  return nullptr;
}

TEST_F(EngineTest, ComponentLookUpsAgreeWithAWalkThroughEveryChange) {
  GameObject& g = GameObject::Create("g");
  Derived* derived = nullptr;
  Base* base = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing yet", [] {}},
      {"a derived component added", [&] { derived = &g.AddComponent<Derived>(); }},
      {"another type added", [&] { g.AddComponent<Other>(); }},
      {"a base component added after it", [&] { base = &g.AddComponent<Base>(); }},
      {"the derived one destroyed", [&] { engine::Destroy(derived); }},
      {"the frame ended", [&] { Frames(1); }},
      {"the base one destroyed later", [&] { engine::Destroy(base, 0.05f); }},
      {"a frame within the delay", [&] { Frames(1); }},
      {"the delay over", [&] { Frames(3); }},
      {"a derived one added again", [&] { derived = &g.AddComponent<Derived>(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(g.GetComponent<Base>(), Walk<Base>(g));
    EXPECT_EQ(g.GetComponent<Derived>(), Walk<Derived>(g));
    EXPECT_EQ(g.GetComponent<Other>(), Walk<Other>(g));
    EXPECT_EQ(g.GetComponent<engine::Component>(), Walk<engine::Component>(g));
  }
}

struct ModuleA : engine::EngineModule {};
struct ModuleB : engine::EngineModule {};

TEST_F(EngineTest, AModuleAddedAfterALookUpIsFound) {
  EXPECT_EQ(engine.GetModule<ModuleA>(), nullptr);
  ModuleB& b = engine.AddModule(std::make_unique<ModuleB>());
  EXPECT_EQ(engine.GetModule<ModuleA>(), nullptr);
  EXPECT_EQ(engine.GetModule<ModuleB>(), &b);
  ModuleA& a = engine.AddModule(std::make_unique<ModuleA>());
  EXPECT_EQ(engine.GetModule<ModuleA>(), &a);
  EXPECT_EQ(engine.GetModule<engine::EngineModule>(), engine.GetModules<engine::EngineModule>().front())
      << "the first added";
}

}  // namespace
