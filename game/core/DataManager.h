#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/DataGiftForYou.h"
#include "game/core/DataRewardMileStoneSpin.h"
#include "game/core/DataScore.h"
#include "game/core/DataSkin.h"
#include "game/core/DataSpin.h"

/// The balancing tables designers edit: score values, map-start gifts, the skin catalogue, the
/// levels that open the get-gold panel, the wheel slots and the spin milestones. Read from the
/// text assets under "CSV/" when the component is created and kept for the whole run.
///
/// Tables load in a fixed order; a missing asset or a cell that stops its table (see
/// ParseCsvTable) ends the loading there with one error line naming the file, line, column and
/// what was expected. The tables before it stay loaded, the failed one keeps the rows before the
/// bad line, the later ones stay empty. The build checks the shipped tables, so a release never
/// meets that path.
class DataManager final : public engine::Component {
 public:
  /// Reads the text asset at `path` into `text`; false when it does not exist.
  using TextReader = std::function<bool(std::string_view path, std::string& text)>;

  static constexpr std::string_view kScorePath = "CSV/ScoreInGame";
  static constexpr std::string_view kGiftForYouPath = "CSV/GiftForYouData";
  static constexpr std::string_view kSkinPath = "CSV/DataSkin";
  static constexpr std::string_view kLevelGetGoldPath = "CSV/LevelOpenGetGoldPanel";
  static constexpr std::string_view kSpinPath = "CSV/DataSpin";
  static constexpr std::string_view kMileStoneSpinPath = "CSV/DataSpinAccumulation";

  std::vector<DataScore> dataScore;
  std::vector<DataGiftForYou> dataGiftForYou;
  std::vector<DataSkin> dataSkin;
  std::vector<int> listLevel;
  std::vector<DataSpin> dataSpin;
  std::vector<DataRewardMileStoneSpin> dataRewardMileStoneSpin;

  void Awake() override;

  /// Empties every table and loads them again in order through `reader`. True when all loaded.
  bool LoadAll(const TextReader& reader);
  /// The asset room's text assets (the reader Awake uses).
  static bool ReadTextAsset(std::string_view path, std::string& text);

  /// Points of the first score row of that kind, 0 when none.
  int GetScoreByType(TypeOfBonusScore type) const;
  /// The first gift row of that level; a NULLGIFT record (level 0, not free) when none.
  DataGiftForYou GetTypeOfLevel(int level) const;
  const std::vector<int>& GetListLevelOpenGetGold() const { return listLevel; }
  bool IsMapOpenGetGoldPanel(int currentMap) const;
};
