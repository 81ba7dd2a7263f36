#pragma once
// Named physics layers (0 to 31) and the layer-pair collision matrix of one physics world.
// A GameObject's `layer` is an index into this table.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer index.
using LayerBits = std::uint32_t;
inline constexpr LayerBits kAllLayers = 0xFFFFFFFFu;

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  // The project's layers: 0 "Default", 1 "Screw", 2 "Board", 3 to 7 "Board_1" to "Board_5",
  // 8 "Rope"; the others are free. Every pair collides.
  PhysicsLayers();

  // The index of the layer named `name`, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The name of `layer`, or "" when it is unnamed or out of range.
  const std::string& LayerToName(int layer) const;
  // Names the first free layer `name` and returns its index; a name already present
  // returns its index. A full table or an empty name gives -1 with a log line.
  int AddLayer(std::string_view name);
  // The bits of the named layers; unknown names are skipped with a log line.
  LayerBits GetMask(std::initializer_list<std::string_view> names) const;

  // Whether colliders on layers `a` and `b` ignore each other (symmetric). Out-of-range
  // layers are refused with a log line.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // The layers that `layer` collides with by the matrix alone (0 for an out-of-range layer).
  LayerBits CollisionMask(int layer) const;

 private:
  std::array<std::string, kCount> names_;
  std::array<LayerBits, kCount> ignored_{};  // row a: the layers that a ignores
};

// The bit of `layer`, or 0 when it is outside 0 to 31.
constexpr LayerBits LayerBit(int layer) {
  return layer >= 0 && layer < PhysicsLayers::kCount ? LayerBits{1} << layer : 0;
}

// The main physics world's layer table, reached through the current engine. Without a
// physics world every lookup fails with a log line (-1, "", 0).
struct LayerMask {
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static LayerBits GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
