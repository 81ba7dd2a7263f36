#pragma once
// A headless engine with a render module, and helpers to make cameras, SVG sprites and
// sprite renderers for the render tests; a software renderer over a surface for the tests
// that check drawn pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

// A surface of `size` pixels and a software renderer over it. Declare it before the engine
// that draws with it, so that it outlives the engine: the engine's textures belong to the
// renderer.
struct SoftwareTarget {
  explicit SoftwareTarget(glm::ivec2 size)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// An SVG document of `w` x `h` pixels: a rectangle of `left` on the left half and of
// `right` on the right half, and `top` over the upper half when given.
inline std::string SplitSvg(int w, int h, const char* left = "#FF0000", const char* right = "#FF0000",
                            const char* top = nullptr) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                    std::to_string(h) + "'>";
  svg += "<rect x='0' y='0' width='" + std::to_string(w / 2) + "' height='" + std::to_string(h) + "' fill='" + left +
         "'/>";
  svg += "<rect x='" + std::to_string(w / 2) + "' y='0' width='" + std::to_string(w - w / 2) + "' height='" +
         std::to_string(h) + "' fill='" + right + "'/>";
  if (top)
    svg += "<rect x='0' y='0' width='" + std::to_string(w) + "' height='" + std::to_string(h / 2) + "' fill='" + top +
           "'/>";
  return svg + "</svg>";
}

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(engine::ScreenMetrics screen = {})
      : render(engine.AddModule(std::make_unique<engine::RenderSystem>(screen))) {}

  engine::Camera& MakeCamera(float halfHeight = 5.0f, glm::vec3 position = glm::vec3(0),
                             const char* tag = "MainCamera") {
    engine::GameObject& g = engine::GameObject::Create("Camera");
    g.tag = tag;
    g.transform().SetPosition(position);
    auto& camera = g.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(halfHeight);
    return camera;
  }

  engine::SpriteRenderer& MakeRenderer(const std::string& name, engine::SpritePtr sprite,
                                       glm::vec3 position = glm::vec3(0)) {
    engine::GameObject& g = engine::GameObject::Create(name);
    g.transform().SetPosition(position);
    return g.AddComponent<engine::SpriteRenderer>(std::move(sprite));
  }

  static engine::SpritePtr Svg(int w, int h, float pixelsPerUnit = 100.0f) {
    return engine::Sprite::FromSvg(SplitSvg(w, h), "test", pixelsPerUnit);
  }

  engine::Engine engine;
  engine::RenderSystem& render;
};
