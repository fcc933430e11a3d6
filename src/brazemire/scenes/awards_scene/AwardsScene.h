#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class GameScoreManager;
class RecordsManager;
class School;

/// The trophy room over the home base. Its statistics page shows how far the campaign has come: chefs,
/// recipes, cities and towns against what the world holds, the trophies and the villain; its trophies page
/// stands every award the school has won on a strip the player drags sideways. It opens on the statistics,
/// and the close and back buttons each close it once.
class AwardsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kStatsLayer = "stats_layer";
    static constexpr const char* kTrophiesLayer = "trophies_layer";
    static constexpr const char* kStatsText = "STATS";
    static constexpr const char* kTrophiesText = "TROPHIES";
    static constexpr const char* kVedozDefeatedText = "YES!";
    static constexpr std::uint32_t kVedozDefeatedColour = 0x00FF00;
    static constexpr double kFirstTrophyX = 100;
    static constexpr double kTrophySpacing = 350;
    static constexpr double kTrophyFootY = 200;
    static constexpr double kStripSettleSeconds = 0.3;
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    /// What the statistics page counts, each against what the world holds.
    struct Progress {
        int chefsRecruited = 0;
        int chefsRecruitedMax = 0;
        int recipesDiscovered = 0;
        int recipesDiscoveredMax = 0;
        int citiesUnlocked = 0;
        int citiesUnlockedMax = 0;
        int townsVisited = 0;
        int townsVisitedMax = 0;
    };

    AwardsScene(std::shared_ptr<School> school, std::shared_ptr<GameScoreManager> gameScoreManager);

    std::string className() const override { return "AwardsScene"; }

    /// The share of the campaign done, in whole percent, rounded down; it passes 100 when counts pass what the
    /// tables hold. Trophies and the villain do not count.
    static int completionPercent(const Progress& progress);
    /// How many chefs can join a school: every distinct opponent of the recruiting competitions' first rounds,
    /// and the chef the school starts with.
    static int recruitableChefCount(const RecordsManager& records);

    void onSwitcherButtonClicked();
    void onCloseButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupAwardsButtons();
    void setupButtons();
    void setupLabels();
    void setLabel(const char* name, int value) const;
    void setLabelText(const char* name, const std::string& text) const;
    /// A strip dragged past its first or last trophy slides back.
    void settleTrophyStrip();
    void setLayerVisible(const char* name, bool visible) const;
    bool isLayerVisible(const char* name) const;

    std::shared_ptr<School> _school;
    std::shared_ptr<GameScoreManager> _gameScoreManager;
    engine::Connection _backButtonSC;
    std::size_t _trophyCount = 0;
    double _firstTrophyCentre = kFirstTrophyX;
    double _lastTrophyCentre = kFirstTrophyX;
    bool _closed = false;
};

} // namespace brazemire
