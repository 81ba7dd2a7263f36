#include "platform/SpriteRenderer.h"

#include <spdlog/spdlog.h>

#include "platform/RenderSystem.h"

namespace engine {

SpriteRenderer::SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {
  if (RenderSystem* render = RenderSystem::Find()) render->Register(*this);
}

glm::vec2 SpriteRenderer::size() const {
  if (customSize_) return size_;
  return sprite_ ? sprite_->size() : glm::vec2(0.0f);
}

void SpriteRenderer::SetSize(glm::vec2 size) {
  if (size.x < 0.0f || size.y < 0.0f) {
    spdlog::warn("SpriteRenderer::SetSize: {}x{} refused; flip with flipX/flipY instead of a negative size", size.x,
                 size.y);
    return;
  }
  size_ = size;
  customSize_ = true;
}

void SpriteRenderer::SetFloat(std::string_view name, float value) {
  if (name.empty()) {
    spdlog::warn("SpriteRenderer::SetFloat: empty property name; pass a name such as \"_FillAmount\"");
    return;
  }
  for (auto& [key, v] : floats_)
    if (key == name) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(name), value);
}

float SpriteRenderer::GetFloat(std::string_view name, float fallback) const {
  for (const auto& [key, v] : floats_)
    if (key == name) return v;
  return fallback;
}

bool SpriteRenderer::HasFloat(std::string_view name) const {
  for (const auto& [key, v] : floats_)
    if (key == name) return true;
  return false;
}

}  // namespace engine
