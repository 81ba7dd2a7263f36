/*
 * Times the physics engine on a repeatable load. The scene builder installs the physics worlds and
 * adds a driver component, which builds a fresh stack for each variant, counts fixed steps,
 * samples step and frame times, prints one line and moves on to the next variant. FixedUpdate
 * counts steps and pulls pins, while Update starts a variant, removes fallen planks and decides
 * when the run is over. The stack builder uses no clock and a fixed seed, so each run starts from
 * the same layout and pull order.
 */
#include "scenes/PhysicsBenchScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "platform/Engine.h"
#include "platform/Percentile.h"
#include "platform/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using engine::GameObject;
using engine::LayerBit;
using engine::LayerBits;

constexpr int kBands = 5;
constexpr int kPlanksPerBand = 8;
// These add up to 32 pins a band, 160 in all. At one pull every 15 steps, 2000 steps pull 133 of
// them and leave 27 in place.
constexpr int kPinsPerPlank[kPlanksPerBand] = {2, 3, 4, 5, 6, 6, 4, 2};
constexpr float kPinReach = 0.8f;        // pins spread from -0.8 to +0.8 along the plank
constexpr float kScrewRadius = 0.12f;
constexpr int kPullEvery = 15;           // steps between two pulled pins
// The lowest plank starts at 2.0 + 3 * 2.6 + 4 * 0.45 = 11.6 below the top, so a plank has to fall
// well clear of the stack before it is removed.
constexpr float kDropDepth = 20.0f;      // planks this far below the top are destroyed
constexpr unsigned kShuffleSeed = 20240611u;

using Clock = std::chrono::steady_clock;

using engine::Percentile;

// "rest" is the stack as the game pins it: a plank held at two or more points sleeps the
// moment its hinges connect (PhysicsWorld::SleepIfPinned), so no step moves anything.
// Godot and bare Box2D start every body awake and let it settle for half a second before
// it sleeps; "rest_settle" wakes every plank at the start to do the same.
enum class Variant { Play, Rest, RestSettle };

const char* VariantName(Variant v) {
  switch (v) {
    case Variant::Play: return "play";
    case Variant::Rest: return "rest";
    case Variant::RestSettle: return "rest_settle";
  }
  return "?";
}

// Runs one variant after the other, timing every physics step and every whole frame
// (from one Update to the next, which spans exactly one engine frame of the headless loop).
class PhysicsBenchDriver final : public engine::Component {
 protected:
  void Start() override {
    world_ = engine::PhysicsWorld::Main();
    engine::Engine& e = engine::Engine::Current();
    const double step = e.settings().GetDouble("physics_bench_step", 1.0 / 60.0);
    steps_ = e.settings().GetInt("physics_bench_steps", 2000);
    // Written as a negation so that a NaN step is refused too. One bad value puts both settings
    // back to their defaults.
    if (!(step > 0.0) || steps_ <= 0) {
      spdlog::warn("physics-bench: step {} s x {} steps refused; using 1/60 s x 2000", step, steps_);
      steps_ = 2000;
      e.clock().fixedDeltaTime = 1.0f / 60.0f;
    } else {
      e.clock().fixedDeltaTime = static_cast<float>(step);
    }
    next_ = Variant::Play;
  }

  void FixedUpdate() override {
    if (!running_) return;
    CollectStep();
    ++stepsRun_;
    // The count has just gone up, so the first pin goes at step 15. Disabling the hinge frees the
    // plank at that point and leaves the screw object standing; once the list is used up, the run
    // goes on without pulls.
    if (variant_ == Variant::Play && stepsRun_ % kPullEvery == 0 && nextPin_ < pins_.size())
      if (auto* pin = pins_[nextPin_++].get()) pin->SetEnabled(false);
  }

  void Update() override {
    // The update that builds a stack returns before any timing. Begin also clears lastUpdate_, so
    // the next update only sets the starting mark and the cost of building never enters the frame
    // figures.
    if (next_) {
      Begin(*next_);
      next_.reset();
      return;
    }
    if (!running_) return;
    const Clock::time_point now = Clock::now();
    if (lastUpdate_) frameMs_.push_back(std::chrono::duration<double, std::milli>(now - *lastUpdate_).count());
    lastUpdate_ = now;
    CollectStep();
    // Planks die during the run, so each reference is checked for null, and one already waiting
    // for destruction is not destroyed again.
    for (auto& plank : planks_)
      if (auto* p = plank.get(); p && !p->gameObject().destroyPending() && p->transform().position().y < -kDropDepth)
        engine::Destroy(&p->gameObject());
    if (stepsRun_ >= steps_) Finish();
  }

 private:
  void Begin(Variant v) {
    variant_ = v;
    root_ = &GameObject::Create(v == Variant::Play ? "PlayStack" : "RestStack");
    PlankStack built = BuildPlankStack(&root_->transform());
    if (v == Variant::RestSettle)
      for (engine::Rigidbody2D* plank : built.planks) plank->WakeUp();
    planks_.assign(built.planks.begin(), built.planks.end());
    pins_.assign(built.pins.begin(), built.pins.end());
    stepsRun_ = 0;
    nextPin_ = 0;
    stepMs_.clear();
    frameMs_.clear();
    lastUpdate_.reset();
    // Takes the current count as already seen, so a step made before this stack existed is not
    // recorded as its first sample.
    seenSteps_ = world_->stepCount();
    started_ = Clock::now();
    running_ = true;
  }

  // Called from both FixedUpdate and Update, so a finished step is picked up by whichever comes
  // first. The step count keeps the same step from being stored twice.
  void CollectStep() {
    if (world_->stepCount() == seenSteps_) return;
    seenSteps_ = world_->stepCount();
    stepMs_.push_back(world_->lastStep().total);
  }

  void Finish() {
    running_ = false;
    const double total = std::chrono::duration<double>(Clock::now() - started_).count();
    int left = 0;
    for (auto& plank : planks_)
      if (auto* p = plank.get(); p && !p->gameObject().destroyPending()) ++left;
    // The line says how the planks started, so that a figure is compared with a run that
    // started the same way.
    std::printf("variant=%s planks_start=%s step_median_ms=%.4f step_p99_ms=%.4f frame_median_ms=%.4f "
                "frame_p99_ms=%.4f total_s=%.3f boards_left=%d\n",
                VariantName(variant_), variant_ == Variant::RestSettle ? "awake" : "pinned_asleep",
                Percentile(stepMs_, 0.5), Percentile(stepMs_, 0.99), Percentile(frameMs_, 0.5),
                Percentile(frameMs_, 0.99), total, left);
    std::fflush(stdout);
    // Planks and screws were all created under this root, so one call removes the whole stack. The
    // next variant is only noted here and gets built in a later Update.
    engine::Destroy(root_);
    if (variant_ == Variant::Play)
      next_ = Variant::Rest;
    else if (variant_ == Variant::Rest)
      next_ = Variant::RestSettle;
    else
      engine::Engine::Current().RequestQuit();
  }

  engine::PhysicsWorld* world_ = nullptr;
  int steps_ = 2000;
  // Holds a variant waiting to be built; empty while one is running and after the last.
  std::optional<Variant> next_;
  Variant variant_ = Variant::Play;
  bool running_ = false;
  GameObject* root_ = nullptr;
  std::vector<engine::Ref<engine::Rigidbody2D>> planks_;
  std::vector<engine::Ref<engine::HingeJoint2D>> pins_;
  size_t nextPin_ = 0;
  int stepsRun_ = 0;
  std::uint64_t seenSteps_ = 0;
  std::vector<double> stepMs_, frameMs_;
  std::optional<Clock::time_point> lastUpdate_;
  Clock::time_point started_;
};

}  // namespace

PlankStack BuildPlankStack(engine::Transform* parent) {
  PlankStack stack;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) {
    spdlog::warn("BuildPlankStack: no physics world; install one with PhysicsWorld::InstallStandardWorlds");
    return stack;
  }
  const engine::PhysicsLayers& layers = world->layers();
  const int screwLayer = layers.NameToLayer("Screw");
  int bandLayer[kBands];
  for (int b = 0; b < kBands; ++b) bandLayer[b] = layers.NameToLayer("Board_" + std::to_string(b + 1));

  for (int b = 0; b < kBands; ++b) {
    // A plank meets only planks of its own band. Band index 1, for example, excludes Screw,
    // Board_1, Board_3, Board_4 and Board_5, so screws hold it through hinges and not by contact.
    LayerBits exclude = LayerBit(screwLayer);
    for (int other = 0; other < kBands; ++other)
      if (other != b) exclude |= LayerBit(bandLayer[other]);
    for (int i = 0; i < kPlanksPerBand; ++i) {
      GameObject& plank = GameObject::Create("Plank", parent);
      plank.layer = bandLayer[b];
      // Two columns and four rows per band, each band shifted a little. For b = 2 and i = 3, x is
      // 3 + 5 + 0.7 = 8.7, yDown is 2 + 2.6 + 0.9 = 5.5, and the angle is 203 % 90 - 45 = -22
      // degrees.
      const float x = 3.0f + static_cast<float>(i % 2) * 5.0f + static_cast<float>(b) * 0.35f;
      const float yDown = 2.0f + static_cast<float>(i / 2) * 2.6f + static_cast<float>(b) * 0.45f;
      plank.transform().SetPosition({x, -yDown, 0});
      plank.transform().SetEulerAngles({0, 0, static_cast<float>((b * 31 + i * 47) % 90 - 45)});
      auto& rb = plank.AddComponent<engine::Rigidbody2D>();
      rb.SetMass(1.0f);
      rb.SetGravityScale(1.0f);
      rb.SetAngularDrag(0.05f);
      rb.SetIncludeLayers(LayerBit(bandLayer[b]));
      rb.SetExcludeLayers(exclude);
      auto& box = plank.AddComponent<engine::BoxCollider2D>();
      box.SetSize({2.0f, 0.4f});
      box.SetIncludeLayers(LayerBit(bandLayer[b]));
      box.SetExcludeLayers(exclude);
      stack.planks.push_back(&rb);

      const int pins = kPinsPerPlank[i];
      for (int k = 0; k < pins; ++k) {
        // Spreads the pins evenly from end to end: three pins land at -0.8, 0 and 0.8. The
        // division needs at least two pins per plank, which the table keeps.
        const float along = -kPinReach + 2.0f * kPinReach * static_cast<float>(k) / static_cast<float>(pins - 1);
        GameObject& screw = GameObject::Create("Screw", parent);
        screw.layer = screwLayer;
        // Goes through the plank's transform, so the plank must already be placed and turned or
        // the screws would miss it.
        screw.transform().SetPosition(plank.transform().TransformPoint({along, 0, 0}));
        screw.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
        screw.AddComponent<engine::CircleCollider2D>().SetRadius(kScrewRadius);
        auto& hinge = screw.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(&rb);
        stack.pins.push_back(&hinge);
      }
    }
  }
  // Fisher-Yates with mt19937, whose sequence is fixed by the standard, so every run pulls
  // the same pins in the same order.
  std::mt19937 rng(kShuffleSeed);
  // std::shuffle would not give the same promise, since the standard leaves open how it draws from
  // the generator.
  for (size_t i = stack.pins.size(); i > 1; --i) std::swap(stack.pins[i - 1], stack.pins[rng() % i]);
  return stack;
}

void RegisterPhysicsBenchScene(engine::SceneManager& scenes) {
  scenes.Register(std::string(kPhysicsBenchSceneName), [](engine::Scene&) {
    // Must come before the driver, whose Start keeps the main world's pointer for the whole run.
    engine::PhysicsWorld::InstallStandardWorlds(engine::Engine::Current());
    GameObject::Create("PhysicsBench").AddComponent<PhysicsBenchDriver>();
  });
}
