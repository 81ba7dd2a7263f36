#pragma once
// The level editor's views: the level drawn in the world as the game draws it (boards,
// holes, screws with their marks, ropes), with the selection, the object at fault and the
// board area's frame over it; and the panels of buttons and read-outs around it. Each draw
// call brings a view up to what the editor shows now; the scene builder calls them on the
// editor's announcements.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

struct EditorPanels {
  engine::GameObject* top = nullptr;     // title, history, file and play; tools; outlines
  engine::GameObject* bottom = nullptr;  // selection, colours, obstacles, boxes, the checks
  engine::Text* title = nullptr;
  engine::Text* selection = nullptr;  // what is selected
  engine::Text* loader = nullptr;     // the loader's verdict
  engine::Text* solver = nullptr;     // the live solver's answer
  engine::Text* waiting = nullptr;    // the waiting row and the countdown
  std::array<engine::Image*, kEditToolCount> tools{};
  std::vector<engine::Image*> outlines;
  engine::Transform* boxes = nullptr;  // where the box strip goes
  engine::Ref<engine::GameObject> boxStrip;  // redrawn with the level
};

// The panels, their buttons wired to `editor`; DrawPanels brings their read-outs up to it.
EditorPanels BuildEditorPanels(engine::Canvas& canvas, LevelEditor& editor);
void DrawPanels(EditorPanels& panels, LevelEditor& editor);

// The help overlay with the shortcuts, and the second question before a shipped level is
// overwritten; both popups of the canvas's stack, closed.
engine::GameObject& BuildEditorHelp(engine::Canvas& canvas);
engine::GameObject& BuildOverwriteQuestion(engine::Canvas& canvas, LevelEditor& editor);

// The level in the world under a root it replaces at each call.
class EditorLevelView {
 public:
  void Draw(const LevelEditor& editor);

 private:
  engine::SpritePtr BoardArt(const BoardData& board, float holeRadius);
  engine::Ref<engine::GameObject> root_;
  std::map<std::string, engine::SpritePtr> boardArt_;  // by what the board's look depends on
};
