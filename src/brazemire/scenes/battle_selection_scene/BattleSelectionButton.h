#pragma once

#include "brazemire/ui/list_window/ListWindowRow.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class Competition;
class CompetitionRound;

/// One competition of a location's battle list: its name, icon and level, what it costs to enter and what it
/// may win, and a ribbon for the special kinds. It has no pointer listener: the list hands it each tap and it
/// answers when the tap lies on its plate.
class BattleSelectionButton final : public ListWindowRow {
public:
    static constexpr const char* kPlatePicture = "ui/bgs/ui_map_boxsc_01";
    static constexpr double kPlateScaleX = 2.2;
    static constexpr double kPlateScaleY = 1.25;
    static constexpr const char* kFont = "fonts/roboto";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kMapSheet = "world_map/map_ui/map_ui";
    static constexpr const char* kRecipeSheet = "recipes/recipes";
    static constexpr const char* kRibbonPicture = "ui/buttons/ribbon";
    static constexpr const char* kBossIcon = "ui_map_licon_bbattle";
    static constexpr const char* kMissionIcon = "ui_map_licon_mission";
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr double kEnterSeconds = 0.7;

    /// Makes the confirmation that a tap on the button opens for its competition.
    using ConfirmationMaker =
        std::function<std::shared_ptr<gantrel::SceneComponent>(const std::shared_ptr<Competition>&)>;

    BattleSelectionButton(std::shared_ptr<Competition> competition, std::shared_ptr<CompetitionRound> firstRound,
                          ConfirmationMaker makeConfirmation);

    /// Opens the confirmation when the view point lies on the plate where the player can see it.
    bool checkForClick(double viewX, double viewY);
    bool answerTap(double viewX, double viewY) override { return checkForClick(viewX, viewY); }

    const std::shared_ptr<Competition>& getCompetition() const { return _competition; }
    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const override { return _backgroundSprite; }
    const std::shared_ptr<engine::TextSprite>& titleLabel() const { return _titleLabel; }
    /// The pieces by what they show ("cash", "gems", "free", "level", "icon", "medal", "ribbon", "ribbon icon",
    /// "reward cash", "reward fame", "reward gems", "reward ingredient"), null when the button lacks it.
    std::shared_ptr<engine::Sprite> piece(const std::string& name) const;

protected:
    void onStart() override;

private:
    double plateWidth() const;
    double plateHeight() const;
    double bottomEdge() const;
    std::shared_ptr<engine::Texture> sheetItem(const std::string& sheet, const std::string& item) const;
    std::shared_ptr<engine::TextSprite> makeLabel(const std::string& text, double size);
    void add(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite);
    void setupPlate();
    void setupTitle();
    void setupCompetitionIcon();
    void setupCosts();
    void setupRibbon();
    void setupRewards();
    void setupLevel();

    std::shared_ptr<Competition> _competition;
    std::shared_ptr<CompetitionRound> _competitionRound;
    ConfirmationMaker _makeConfirmation;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::TextSprite> _titleLabel;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> _pieces;
};

} // namespace brazemire
