/*
 * Holds 32 layer names and, for each layer, a row of bits naming the layers it ignores. A name
 * becomes an index through a linear scan in which an empty string marks a free slot. The static
 * LayerMask calls forward to the main world's table and return a neutral value when there is no
 * such world. Edits to the matrix here change bits only; PhysicsWorld::IgnoreLayerCollision also
 * refreshes the colliders.
 */
#include "platform/physics/PhysicsLayers.h"

#include <spdlog/spdlog.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

// LayerToName returns a reference, so an out-of-range index needs a string that outlives the call.
const std::string& NoName() {
  static const std::string empty;
  return empty;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  names_[1] = "Screw";
  names_[2] = "Board";
  // Band 1 lands in slot 3 and band 5 in slot 7, which leaves slot 8 for the rope.
  for (int band = 1; band <= 5; ++band) names_[static_cast<size_t>(2 + band)] = "Board_" + std::to_string(band);
  names_[8] = "Rope";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Free slots hold empty strings, so without this test an empty name would match the first free
  // slot, 9 in a new table.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  return InRange(layer) ? names_[static_cast<size_t>(layer)] : NoName();
}

int PhysicsLayers::AddLayer(std::string_view name) {
  if (name.empty()) {
    spdlog::warn("PhysicsLayers::AddLayer: empty name refused; give the layer a name");
    return -1;
  }
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)].empty()) {
      names_[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  spdlog::warn("PhysicsLayers::AddLayer: all {} layers are named; reuse a layer for '{}'", kCount, name);
  return -1;
}

LayerBits PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerBits bits = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0)
      spdlog::warn("PhysicsLayers::GetMask: no layer is named '{}'; add it with AddLayer", n);
    // LayerBit(-1) is 0, so an unknown name adds nothing to the mask.
    bits |= LayerBit(layer);
  }
  return bits;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) {
    spdlog::warn("PhysicsLayers::IgnoreLayerCollision: layers {} and {} must lie in 0..{}", a, b, kCount - 1);
    return;
  }
  // Runs once for each order of the pair, which keeps the matrix symmetric; with a equal to b it
  // writes the same bit twice.
  auto set = [&](int row, int col) {
    LayerBits& r = ignored_[static_cast<size_t>(row)];
    r = ignore ? (r | LayerBit(col)) : (r & ~LayerBit(col));
  };
  set(a, b);
  set(b, a);
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (ignored_[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

LayerBits PhysicsLayers::CollisionMask(int layer) const {
  // Inverts the ignore row: a layer that ignores only layer 2 gives 0xFFFFFFFB.
  return InRange(layer) ? ~ignored_[static_cast<size_t>(layer)] : 0;
}

int LayerMask::NameToLayer(std::string_view name) {
  PhysicsWorld* w = PhysicsWorld::Main();
  if (!w) {
    spdlog::warn("LayerMask::NameToLayer: no physics world; install one with PhysicsWorld::InstallStandardWorlds");
    return -1;
  }
  return w->layers().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
  PhysicsWorld* w = PhysicsWorld::Main();
  if (!w) {
    spdlog::warn("LayerMask::LayerToName: no physics world; install one with PhysicsWorld::InstallStandardWorlds");
    return {};
  }
  return w->layers().LayerToName(layer);
}

LayerBits LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  PhysicsWorld* w = PhysicsWorld::Main();
  if (!w) {
    spdlog::warn("LayerMask::GetMask: no physics world; install one with PhysicsWorld::InstallStandardWorlds");
    return 0;
  }
  return w->layers().GetMask(names);
}

}  // namespace engine
