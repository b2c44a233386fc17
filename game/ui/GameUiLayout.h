#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// How each screen of the game is laid out, one function per panel (the layout files of this
/// room): each makes the panel under `canvas`, wires its component and hands it to `panels`.
/// BuildGameUi calls them in drawing order.
class GameUiLayout {
 public:
  GameUiLayout() = delete;

  static void MainPanel(engine::GameObject& canvas, UIManager& panels);
  static void SelectLevelPanel(engine::GameObject& canvas, UIManager& panels);
  static void GamePlayPanel(engine::GameObject& canvas, UIManager& panels);
  static void VictoryPanel(engine::GameObject& canvas, UIManager& panels);
  static void PausePanel(engine::GameObject& canvas, UIManager& panels);
  static void RevivePanel(engine::GameObject& canvas, UIManager& panels);
  static void FalseLevelPanel(engine::GameObject& canvas, UIManager& panels);
  static void LoadingPanel(engine::GameObject& canvas, UIManager& panels);
  static void TransitionPanel(engine::GameObject& canvas, UIManager& panels);
  static void NoticeBoard(engine::GameObject& canvas);

  /// The hero as the panels show him: a user-interface skeleton in the default skin, feet at
  /// `position`, `scale` canvas units per skeleton unit.
  static engine::GameObject& HeroView(engine::GameObject& parent, float anchorX, float anchorY, float x, float y,
                                      float scale);
  /// Sky, clouds, two rows of hills and the grass behind a menu, filling any screen shape.
  static engine::GameObject& Scenery(engine::GameObject& panel);
  /// A row of three stars (StarInButtonSelectLevel) centred in `parent`, `size` each.
  static engine::GameObject& StarRow(engine::GameObject& parent, float size, float spacing, float y);
};
