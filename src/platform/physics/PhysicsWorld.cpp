/*
 * Runs one Box2D world and keeps it in agreement with the scene's transforms. Step pushes changed
 * transforms into the bodies, lets Box2D move them, writes moved poses back and then tells trigger
 * listeners. Contact callbacks only count touching sensor fixtures in pairs_, so listeners run
 * once Box2D has finished and may change the world. Each PhysicsBody remembers the matrix and pose
 * on which both sides last agreed, which is how a scene edit is told apart from a simulated move.
 * The edits_ counter lets an unchanged, resting world skip most of this work.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Exact on purpose: a tolerance would hold back slow movement, while a body that did not move
// keeps identical values.
bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// FNV-1a over raw bytes. The caller's h carries on from call to call, so both the order and the
// split of the data into calls follow one running hash.
void HashBytes(std::uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// Tells every trigger listener on `self`'s object (and on its body's object) about
// `other`, skipping objects that are inactive or being destroyed.
void Notify(Collider2D& self, Collider2D& other, bool enter) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  // The body's object is added only when it differs from the collider's own, so a listener there
  // is not told twice.
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
    objects[1] = &rb->gameObject();
  Ref<Collider2D> otherRef(&other);
  for (GameObject* g : objects) {
    if (!g || g->destroyPending() || !g->activeInHierarchy()) continue;
    // Listeners are gathered before the first call because a callback may add or remove
    // components, which would upset a walk over the live list.
    std::vector<Ref<Component>> listeners;
    for (auto& c : g->components())
      if (!c->destroyPending() && dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
    for (auto& ref : listeners) {
      Component* c = ref.get();
      Collider2D* o = otherRef.get();
      // Checked again before each call, since an earlier listener may have destroyed this one or
      // the other collider.
      if (!c || c->destroyPending() || !o) continue;
      auto* listener = dynamic_cast<TriggerListener*>(c);
      if (enter)
        listener->OnTriggerEnter2D(*o);
      else
        listener->OnTriggerExit2D(*o);
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(std::string name, const PhysicsSettings& settings)
    : name_(std::move(name)), world_(ToB2(settings.gravity)) {
  SetSettings(settings);
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
  world_.SetDestructionListener(this);
  // A default definition gives a static body at the origin. It is not in bodies_, so syncing,
  // hashing and Movers pass it by.
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
}

PhysicsWorld& PhysicsWorld::InstallStandardWorlds(Engine& engine) {
  // A repeated call returns the world already installed and adds nothing.
  if (PhysicsWorld* existing = engine.GetModule<PhysicsWorld>()) return *existing;
  PhysicsWorld& main = engine.AddModule(std::make_unique<PhysicsWorld>(std::string(kMainName)));
  // A rope is a long chain of light links pinned at both ends: it needs more solver passes
  // than plates do to hang still instead of trembling.
  PhysicsSettings rope;
  rope.velocityIterations = 24;
  rope.positionIterations = 8;
  engine.AddModule(std::make_unique<PhysicsWorld>(std::string(kRopeName), rope));
  return main;
}

PhysicsWorld* PhysicsWorld::Main() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Find(std::string_view name) {
  if (!Engine::HasCurrent()) return nullptr;
  for (PhysicsWorld* w : Engine::Current().GetModules<PhysicsWorld>())
    if (w->name() == name) return w;
  return nullptr;
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
  // Refused as a whole: when either count is below 1, gravity and the other values stay as they
  // were too.
  if (settings.velocityIterations < 1 || settings.positionIterations < 1) {
    spdlog::warn("PhysicsWorld::SetSettings: iterations {}/{} refused for '{}'; give at least 1 of each",
                 settings.velocityIterations, settings.positionIterations, name_);
    return;
  }
  settings_ = settings;
  world_.SetGravity(ToB2(settings.gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  layers_.IgnoreLayerCollision(a, b, ignore);
  // Each live collider holds a copy of its matrix row, so changing the table alone would not reach
  // them.
  for (auto& body : bodies_)
    for (Collider2D* c : body->colliders) c->RefreshFilter();
}

PhysicsBody& PhysicsWorld::AddBody(Transform& transform, Rigidbody2D* rigidbody, Collider2D* lone, b2BodyType type) {
  auto link = std::make_unique<PhysicsBody>();
  // Stays valid when the link is moved into bodies_, because only the owning pointer moves and not
  // the struct.
  PhysicsBody& b = *link;
  b.world = this;
  b.transform = &transform;
  b.rigidbody = rigidbody;
  b.lone = lone;
  // Matrix, scale and layer are recorded now so that the first SyncBody finds nothing to do.
  b.syncedMatrix = transform.localToWorldMatrix();
  const glm::vec3 scale = transform.lossyScale();
  b.scale = {scale.x, scale.y};
  b.order = ++bodyOrder_;
  b.layer = transform.gameObject().layer;
  b2BodyDef def;
  def.type = type;
  def.position.Set(b.syncedMatrix[3][0], b.syncedMatrix[3][1]);
  def.angle = ZAngle(transform.rotation());
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.body = world_.CreateBody(&def);
  // Read back from Box2D instead of computed, so that the exact comparison in PullTransforms holds
  // until the body really moves.
  b.syncedPose = b.body->GetTransform();
  bodies_.push_back(std::move(link));
  NoteBodiesChanged();
  return b;
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
  NoteBodiesChanged();
  // Must come before DestroyBody, while the fixtures still exist to be measured. Destroying the
  // body also ends its contacts and joints, which calls back into EndContact and SayGoodbye.
  NoteShapes(*body.body);
  world_.DestroyBody(body.body);
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == &body; });
  // Frees the link, so the reference passed in is dead from here on.
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::SyncBody(PhysicsBody& b) {
  const glm::mat4& m = b.transform->localToWorldMatrix();
  // PullTransforms stores the matrix it causes, so a difference here means that something else
  // moved the transform.
  if (std::memcmp(&m, &b.syncedMatrix, sizeof m) != 0) {
    b.syncedMatrix = m;
    const glm::vec3 s = b.transform->lossyScale();
    if (glm::vec2(s.x, s.y) != b.scale) {
      NoteEdit();
      b.scale = {s.x, s.y};
      // A copy, so that the loop does not depend on the body's list staying as it is during the
      // rebuilds.
      std::vector<Collider2D*> colliders = b.colliders;
      for (Collider2D* c : colliders) c->RebuildFixtures();
    }
    const b2Vec2 p(m[3][0], m[3][1]);
    // Keep the body's unwrapped angle when the turn is the same, so hinge angles stay continuous.
    const float current = b.body->GetAngle();
    // Takes the shortest turn. A body at 6.5 radians whose transform reads 0.3 gives -6.2, which
    // wraps to about 0.083, so the body goes to 6.583 and does not unwind to 0.3.
    const float delta = std::remainder(ZAngle(b.transform->rotation()) - current, 2.0f * b2_pi);
    // The angle has been through a quaternion and atan2, so tiny rounding differences must not
    // count as a move.
    if (p != b.body->GetPosition() || std::abs(delta) > 1e-6f) {
      NoteEdit();
      // Noted on both sides of the move, so that the place left and the place reached both count
      // as changed.
      NoteShapes(*b.body);
      b.body->SetTransform(p, current + delta);
      NoteShapes(*b.body);
      // SetTransform does not wake a body, and a sleeping one would hang where it was put.
      if (b.body->GetType() == b2_dynamicBody) b.body->SetAwake(true);
    }
    // Taken even when the pose was left alone, so the next pull does not mistake it for movement.
    b.syncedPose = b.body->GetTransform();
  }
  // A layer change is a scene edit, so this walk runs after one and sees it here.
  if (b.transform->gameObject().layer != b.layer) {
    b.layer = b.transform->gameObject().layer;
    for (Collider2D* c : b.colliders)
      if (c->filterStale()) c->RefreshFilter();
  }
  if (b.childColliders > 0)
    for (Collider2D* c : b.colliders) {
      // A collider on the body's own object cannot move relative to the body, and its layer was
      // handled above.
      if (&c->transform() == b.transform) continue;
      if (c->filterStale()) c->RefreshFilter();
      if (c->MovedOnBody()) c->RebuildFixtures();
    }
}

void PhysicsWorld::PushTransforms() {
  const bool haveEngine = Engine::HasCurrent();
  const std::uint64_t sceneEdits = haveEngine ? Engine::Current().sceneEdits() : 0;
  // Without an engine there is no scene edit counter to compare, so the walk is then made on each
  // call.
  if (haveEngine && sceneEdits == pushedSceneEdits_ && edits_ == pushedEdits_) return;
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  // Joints come after the bodies, so a new one is made at poses that already match the scene.
  for (size_t i = 0; i < joints_.size(); ++i)
    if (!joints_[i]->isConnected()) joints_[i]->TryConnect();
  pushedSceneEdits_ = sceneEdits;
  // Read after the walk, so edits noted by the walk itself do not cause another one.
  pushedEdits_ = edits_;
}

const std::vector<PhysicsBody*>& PhysicsWorld::Movers() {
  // The list is cached because it is walked during steps; it must be marked stale when a body is
  // added, removed or changes type.
  if (moversStale_) {
    movers_.clear();
    for (auto& link : bodies_)
      if (link->body->GetType() != b2_staticBody) movers_.push_back(link.get());
    moversStale_ = false;
  }
  return movers_;
}

bool PhysicsWorld::AnyAwake() {
  // A disabled body is not simulated, so being awake is not enough.
  for (PhysicsBody* b : Movers())
    if (b->body->IsAwake() && b->body->IsEnabled()) return true;
  return false;
}

void PhysicsWorld::SyncTransforms() { PushTransforms(); }

// Records one box around the whole body at the given pose, which lets a caller note where it used
// to be. Parts at (0,0)-(1,1) and (3,0)-(4,2) become (0,0)-(4,2). A body without fixtures records
// nothing.
void PhysicsWorld::NoteShapes(const b2Body& body, const b2Transform& pose) {
  // A world stepped without frames (a tool, a benchmark) would keep every area; past this
  // many the oldest go, and whoever still wanted them looks everywhere again.
  constexpr std::size_t kMostKept = 1u << 14;
  if (changedAreas_.size() >= kMostKept) {
    // The dropped count grows by what is cleared, so positions counted from the very beginning
    // stay correct.
    droppedChanges_ += changedAreas_.size();
    changedAreas_.clear();
  }
  bool any = false;
  b2AABB area;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, pose, child);
      if (any) {
        area.Combine(box);
      } else {
        area = box;
        any = true;
      }
    }
  if (any) changedAreas_.push_back(area);
}

void PhysicsWorld::OnFrameStart() {
  // The areas of the frame before last go: whoever looks once a frame has seen them.
  const std::size_t old = static_cast<std::size_t>(std::max(lastFrameChanges_, droppedChanges_) - droppedChanges_);
  // With 10 areas dropped so far and a mark at 14, the 4 oldest go and the count becomes 14. If
  // clearing already went past the mark, the max above makes this 0.
  changedAreas_.erase(changedAreas_.begin(), changedAreas_.begin() + static_cast<std::ptrdiff_t>(old));
  droppedChanges_ += old;
  lastFrameChanges_ = shapeChanges();
}

void PhysicsWorld::PullTransforms() {
  // Bodies under one parent (a level root) share its inverse, worked out once; writing a
  // transform that has children may move that parent, so the cache is dropped then.
  const Transform* parent = nullptr;
  glm::mat4 parentInverse(1.0f);
  glm::quat parentInverseRotation(1.0f, 0.0f, 0.0f, 0.0f);
  for (PhysicsBody* link : Movers()) {
    PhysicsBody& b = *link;
    const b2Transform& xf = b.body->GetTransform();
    // Sleeping and unmoved bodies stop here, so their transforms are not written.
    if (SamePose(xf, b.syncedPose)) continue;
    NoteShapes(*b.body, b.syncedPose);
    NoteShapes(*b.body, xf);
    Transform& t = *b.transform;
    // Box2D knows only x and y, so depth comes from the matrix last agreed on.
    const glm::vec3 position(xf.p.x, xf.p.y, b.syncedMatrix[3][2]);
    const glm::quat rotation = ZRotation(b.body->GetAngle());
    if (const Transform* p = t.parent()) {
      if (p != parent) {
        parent = p;
        parentInverse = glm::inverse(p->localToWorldMatrix());
        parentInverseRotation = glm::inverse(p->rotation());
      }
      // The body's pose is in world space while the transform stores a local one: under an
      // unturned, unscaled parent at (10, 0), a body at (12, 3) gets (2, 3).
      t.SetLocalPosition(glm::vec3(parentInverse * glm::vec4(position, 1.0f)));
      t.SetLocalRotation(parentInverseRotation * rotation);
    } else {
      t.SetLocalPosition(position);
      t.SetLocalRotation(rotation);
    }
    if (t.childCount() > 0) parent = nullptr;
    // Read back from the transform, so that the byte comparison in SyncBody matches and this write
    // is not pushed back as an edit.
    b.syncedMatrix = t.localToWorldMatrix();
    b.syncedPose = xf;
  }
}

void PhysicsWorld::Step(float dt) {
  const Clock::time_point t0 = Clock::now();
  PushTransforms();
  // A remaining trigger pair also prevents the shortcut, because its end may still have to be
  // noticed and reported.
  if (edits_ == steppedEdits_ && pairs_.empty() && !AnyAwake()) {
    // At rest Box2D would only walk its lists of sleeping bodies and move nothing.
    ++steps_;
    const double total = Ms(t0, Clock::now());
    lastStep_ = {total, 0, 0, 0, total};
    return;
  }
  // Taken after the push, so its edits are covered by this step, while edits noted by listeners
  // below make the next step run in full.
  steppedEdits_ = edits_;
  const Clock::time_point t1 = Clock::now();
  world_.Step(dt, settings_.velocityIterations, settings_.positionIterations);
  const Clock::time_point t2 = Clock::now();
  PullTransforms();
  ++steps_;
  const Clock::time_point t3 = Clock::now();
  // Comes after the pull, so listeners see transforms that match the step just made.
  DispatchTriggers();
  const Clock::time_point t4 = Clock::now();
  // Times for push, solve, pull and dispatch, then the total. A skipped step books its whole time
  // under push.
  lastStep_ = {Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t3, t4), Ms(t0, t4)};
}

// Hashes the exact bits of pose and velocity, so even 0.0 and -0.0 differ. Bodies are taken in
// list order, each with its creation number, so the same state with differently created bodies
// gives another hash.
std::uint64_t PhysicsWorld::StateHash() const {
  std::uint64_t h = 14695981039346656037ull;
  for (const auto& link : bodies_) {
    const b2Body& b = *link->body;
    const float values[6] = {b.GetPosition().x, b.GetPosition().y, b.GetAngle(),
                             b.GetLinearVelocity().x, b.GetLinearVelocity().y, b.GetAngularVelocity()};
    HashBytes(h, &link->order, sizeof link->order);
    HashBytes(h, values, sizeof values);
  }
  return h;
}

// Puts a dynamic body to sleep when hinges hold it to static bodies at two separate points, since
// it then has no freedom left to move. With one pin it can still swing and is left alone.
void PhysicsWorld::SleepIfPinned(b2Body& body) {
  if (body.GetType() != b2_dynamicBody || !body.IsAwake()) return;
  bool havePin = false;
  b2Vec2 firstPin;
  for (b2JointEdge* e = body.GetJointList(); e; e = e->next) {
    b2Joint& j = *e->joint;
    if (j.GetType() != e_revoluteJoint || e->other->GetType() != b2_staticBody) continue;
    // Takes the anchor on the static side, in world space, so a slight solver error on the moving
    // body does not shift it.
    const b2Vec2 pin = e->other == j.GetBodyA() ? j.GetAnchorA() : j.GetAnchorB();
    if (!havePin) {
      // Comparing with the first pin alone is enough to find a second point; pins closer than two
      // linear slops count as the same one.
      firstPin = pin;
      havePin = true;
    } else if (b2Distance(firstPin, pin) > 2.0f * b2_linearSlop) {
      body.SetAwake(false);
      return;
    }
  }
}

// Keeps only the address, so a hinge has to be removed before it is destroyed.
void PhysicsWorld::AddJoint(HingeJoint2D& joint) { joints_.push_back(&joint); }

void PhysicsWorld::RemoveJoint(HingeJoint2D& joint) {
  auto it = std::find(joints_.begin(), joints_.end(), &joint);
  if (it != joints_.end()) joints_.erase(it);
}

// Box2D asks this for new and refiltered pairs in place of its category and mask test. Both
// fixtures must carry a collider.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  return Collider2D::MayTouch(*Collider2D::FromFixture(*fa), *Collider2D::FromFixture(*fb));
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(const Collider2D* a, const Collider2D* b) {
  // The refs must still be live because a new collider could be created at the address of a
  // destroyed one and be taken for it.
  for (TriggerPair& p : pairs_)
    if (((p.a == a && p.b == b) || (p.a == b && p.b == a)) && p.refA && p.refB) return &p;
  return nullptr;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2D* a = Collider2D::FromFixture(*fa);
  Collider2D* b = Collider2D::FromFixture(*fb);
  TriggerPair* p = FindPair(a, b);
  if (!p) {
    // The older collider goes first, so the order of notifications does not depend on which
    // fixture Box2D names first.
    if (b->order() < a->order()) std::swap(a, b);
    pairs_.push_back({a, b, Ref<Collider2D>(a), Ref<Collider2D>(b)});
    p = &pairs_.back();
  }
  // Counts fixture contacts, not colliders. A trigger that touches two pieces of one collider has
  // 2, and leaving one piece makes it 1, which is still touching.
  ++p->contacts;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  // The pair may be gone already, for example after FlushTriggerPairs, and then there is nothing
  // to count down.
  if (TriggerPair* p = FindPair(Collider2D::FromFixture(*fa), Collider2D::FromFixture(*fb)); p && p->contacts > 0)
    --p->contacts;
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // Box2D calls this only for joints that die with a body, so the hinge must drop its pointer here
  // or it would keep a dead one.
  if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->JointLost();
}

void PhysicsWorld::DispatchTriggers() {
  // A pair's contacts may drop and come back within one step (a collider rebuilt before
  // it): only the state after the step counts.
  std::vector<TriggerEvent> events;
  for (size_t i = 0; i < pairs_.size();) {
    TriggerPair& p = pairs_[i];
    const bool touching = p.contacts > 0 && p.refA && p.refB;
    // A new touch gives an enter and an ended one an exit. A touch that began and ended since the
    // last dispatch matches its unreported state, so it is dropped without an event.
    if (touching != p.reported) {
      events.push_back({p.refA, p.refB, touching});
      p.reported = touching;
    }
    if (touching)
      ++i;
    else
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Runs after the loop because listeners may start or flush pairs, which would change pairs_
  // during the walk.
  Deliver(events);
}

void PhysicsWorld::FlushTriggerPairs(Collider2D& collider) {
  std::vector<TriggerEvent> events;
  for (size_t i = 0; i < pairs_.size();) {
    TriggerPair& p = pairs_[i];
    if (p.a != &collider && p.b != &collider) {
      ++i;
      continue;
    }
    // A pair whose enter was not yet announced leaves without an exit, so listeners do not hear an
    // exit on its own.
    if (p.reported) events.push_back({p.refA, p.refB, false});
    // Erased before delivery, so a listener that causes another flush cannot trigger the same exit
    // twice.
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  Deliver(events);
}

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& e : events) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    Notify(*a, *b, e.enter);
    // Both refs are read again because a listener on the first side may have destroyed either
    // collider.
    if ((a = e.a.get()) && (b = e.b.get())) Notify(*b, *a, e.enter);
  }
}

}  // namespace engine
