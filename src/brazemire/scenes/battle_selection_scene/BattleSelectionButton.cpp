/*
 * Builds one row of a battle list when the row starts, and answers taps on it. onStart lays the
 * plate first, because the later steps place their sprites by its size, then adds the other parts
 * from the competition's first round; the ribbon alone looks at the remaining rounds too. Sprites
 * go through add, which hangs each on a child entity of its own and records it by name for piece.
 * checkForClick tests a tap against the plate and pushes the scene made by the function given to
 * the constructor. Without a first round the row stays empty and takes no taps.
 */
#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"

#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/tools/AnimationUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>

namespace brazemire {

namespace {

// Positions are relative to the plate's centre, with y growing downwards. The X fractions are
// parts of the drawn plate width: on a plate 400 wide, drawn 880 wide, 0.05 puts the title 44
// right of the centre. The bottom values count upwards from the drawn lower edge.
constexpr double kTitleFontSize = 38;
constexpr double kTitleXFraction = 0.05;
constexpr double kTitleTopMargin = 30;
constexpr double kIconXFraction = -0.38;
constexpr double kRecipeIconY = -40;
constexpr double kRecipeIconScale = 0.85;
constexpr double kIconScale = 1.25;
constexpr double kIconFitHeight = 130;
constexpr double kMedalY = 50;
constexpr double kCostFontSize = 40;
constexpr double kFirstCostXFraction = -0.14;
constexpr double kSecondCostSpacing = 165;
constexpr double kCostIconScale = 0.75;
constexpr double kCashIconBottom = 31;
constexpr double kGemIconBottom = 30;
constexpr double kAmountGap = 40;
constexpr double kTextBottom = 45;
constexpr double kFreeMarkLeftShift = 40;
constexpr std::uint32_t kRed = 0xD9483B;
constexpr double kRibbonRightInset = 20;
constexpr double kRibbonTopInset = 10;
/// The shared ribbon is drawn for dialog titles; on a row's corner it stands much smaller.
constexpr double kRibbonScale = 0.3;
constexpr double kRewardIconScale = 0.65;
constexpr double kRewardRightInset = 50;
constexpr double kRewardBottom = 35;
constexpr double kRewardSpacing = 75;
constexpr double kLevelXFraction = -0.28;

// RECRUIT and MISSION earn a ribbon just as the boss kinds do; setupRibbon tells the two groups
// apart by the icon it puts on it.
bool isSpecial(CompetitionType type) {
    return type == CompetitionType::BOSS || type == CompetitionType::RECRUIT || type == CompetitionType::VEDOZLOC ||
           type == CompetitionType::MISSION;
}

} // namespace

// firstRound may be null, as it is for a competition without rounds; onStart then builds nothing,
// and the missing plate makes checkForClick refuse.
BattleSelectionButton::BattleSelectionButton(std::shared_ptr<Competition> competition,
                                             std::shared_ptr<CompetitionRound> firstRound,
                                             ConfirmationMaker makeConfirmation)
    : _competition(std::move(competition)), _competitionRound(std::move(firstRound)),
      _makeConfirmation(std::move(makeConfirmation)) {}

// A linear search that returns the first match, so a second piece added under the same name could
// not be found here.
std::shared_ptr<engine::Sprite> BattleSelectionButton::piece(const std::string& name) const {
    for (const auto& [pieceName, sprite] : _pieces) {
        if (pieceName == name) {
            return sprite;
        }
    }
    return nullptr;
}

void BattleSelectionButton::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr || !_competitionRound) {
        return;
    }
    // Must come before the other steps: until the plate exists, plateWidth and plateHeight give 0
    // and everything would gather around the centre.
    setupPlate();
    setupTitle();
    setupCompetitionIcon();
    setupCosts();
    setupRibbon();
    setupRewards();
    setupLevel();
}

// The picture's own width, before kPlateScaleX; callers multiply by the scale themselves.
double BattleSelectionButton::plateWidth() const {
    return _backgroundSprite ? _backgroundSprite->naturalWidth() : 0;
}

double BattleSelectionButton::plateHeight() const {
    return _backgroundSprite ? _backgroundSprite->naturalHeight() : 0;
}

// Half the drawn height, since the plate is anchored at its centre: a picture 160 high is drawn
// 200 high and its lower edge lies at 100. The upper edge is the negative of this.
double BattleSelectionButton::bottomEdge() const {
    return plateHeight() * kPlateScaleY / 2;
}

// Gives null when the loader or the sheet is missing, and callers pass that on to their sprites.
// It dereferences the entity, so it may run only while the row is attached to one.
std::shared_ptr<engine::Texture> BattleSelectionButton::sheetItem(const std::string& sheet,
                                                                  const std::string& item) const {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto atlas = assets ? assets->getSheet(sheet) : nullptr;
    return atlas ? atlas->texture(item) : nullptr;
}

std::shared_ptr<engine::TextSprite> BattleSelectionButton::makeLabel(const std::string& text, double size) {
    auto fonts = entityPointer()->getComponentFromParents<gantrel::FontFetcher>();
    auto label = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr, text, size);
    label->setBold(true);
    return label;
}

void BattleSelectionButton::add(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite) {
    // The pieces take no pointer events of their own; taps reach the row through checkForClick.
    sprite->setPointerEnabled(false);
    auto holder = engine::Entity::create(name);
    entityPointer()->addChild(holder);
    holder->addComponent(sprite);
    // This entry shares ownership, so a piece lives at least as long as the button keeps its list.
    _pieces.emplace_back(name, sprite);
}

void BattleSelectionButton::setupPlate() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kPlatePicture) : nullptr);
    _backgroundSprite->scaleX = kPlateScaleX;
    _backgroundSprite->scaleY = kPlateScaleY;
    _backgroundSprite->centerAnchor();
    add("plate", _backgroundSprite);
}

void BattleSelectionButton::setupTitle() {
    _titleLabel = makeLabel(engine::utf8::upper(_competitionRound->getCompetitionName().value_or("")), kTitleFontSize);
    _titleLabel->setAlign(engine::TextAlign::Center);
    _titleLabel->centerAnchor();
    // The label is anchored at its centre, so half its height is added to bring its top, not its
    // middle, kTitleTopMargin below the starting height.
    _titleLabel->setXY(kTitleXFraction * plateWidth() * kPlateScaleX,
                       -plateHeight() / 2 + _titleLabel->naturalHeight() / 2 + kTitleTopMargin);
    add("title", _titleLabel);
}

void BattleSelectionButton::setupCompetitionIcon() {
    const auto& iconName = _competitionRound->getCompetitionIcon();
    const auto iconType = _competitionRound->getCompetitionIconType();
    engine::Entity* entity = entityPointer();
    // Leaving here skips the medal as well, so a round without an icon name or type shows neither.
    if (!iconName || !iconType) {
        return;
    }
    std::shared_ptr<engine::Texture> picture;
    // The dish's own picture replaces its stand-in once it has arrived, if the row is still there.
    auto shownIcon = std::make_shared<std::weak_ptr<engine::ImageSprite>>();
    if (*iconType == IconType::RECIPE) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entity)) {
            picture = RecipeAssetsManager::getRecipeTexture(
                *iconName, *assets, *this, [shownIcon](const std::shared_ptr<engine::Texture>& loaded) {
                    // The holder is empty until the sprite below has been made, so a call arriving
                    // earlier changes nothing. It holds the sprite weakly, so a pending load does
                    // not keep a removed row's icon alive.
                    if (auto shown = shownIcon->lock(); shown && loaded) {
                        shown->setTexture(loaded);
                        // The new picture may differ in size from the one it replaces, so the
                        // anchor is worked out again.
                        shown->centerAnchor();
                    }
                });
        }
    } else if (auto icons = engine::getRootComponent<IconTypeManager>(*entity)) {
        if (auto path = icons->getIconTypePath(iconType, *iconName)) {
            picture = sheetItem(path->getTexturePath(), path->getItemName());
        }
    }
    // Serves each icon type: a dish still loading, an unknown path and a missing manager all end
    // up with the default dish picture.
    if (!picture) {
        picture = sheetItem(kRecipeSheet, "default");
    }
    auto icon = std::make_shared<engine::ImageSprite>(picture);
    *shownIcon = icon;
    icon->centerAnchor();
    const double x = kIconXFraction * plateWidth() * kPlateScaleX;
    icon->setXY(x, 0);
    if (*iconType == IconType::RECIPE) {
        icon->y = kRecipeIconY;
        icon->setScale(kRecipeIconScale);
    } else if (*iconType == IconType::ICON) {
        // Icons of this type get a fixed scale, while the remaining types below are only ever
        // shrunk: a picture 260 high is scaled by 0.5 to fit 130, and one 100 high keeps its size.
        icon->setScale(kIconScale);
    } else if (icon->naturalHeight() > kIconFitHeight) {
        icon->setScale(kIconFitHeight / icon->naturalHeight());
    }
    add("icon", icon);

    if (auto medalPath = IconTypeManager::getFameIconTexturePath(_competitionRound->getCompetitionLevel(), true)) {
        auto assets = engine::getRootComponent<engine::AssetLoader>(*entity);
        auto medal = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(*medalPath) : nullptr);
        medal->centerAnchor();
        medal->setXY(x, kMedalY);
        add("medal", medal);
    }
}

void BattleSelectionButton::setupCosts() {
    const CompetitionCost& cost = _competitionRound->get_competitionCost();
    double x = kFirstCostXFraction * plateWidth() * kPlateScaleX;
    const double firstX = x;
    struct Cost {
        const char* name;
        const char* icon;
        int amount;
        double iconBottom;
    };
    bool anyCost = false;
    // Cash comes before gems, and x moves on only after a cost that is shown. With 0 cash and 5
    // gems the gems therefore take the first place instead of leaving a gap.
    for (const Cost& shown : {Cost{"cash", "reward_cash_01", cost.get_cashCost(), kCashIconBottom},
                              Cost{"gems", "reward_gem_icon", cost.get_gemCost(), kGemIconBottom}}) {
        if (shown.amount <= 0) {
            continue;
        }
        anyCost = true;
        auto icon = std::make_shared<engine::ImageSprite>(sheetItem(kIconSheet, shown.icon));
        icon->setScale(kCostIconScale);
        // Anchored at the middle of its lower edge, so that icons of different heights stand on a
        // common base line.
        icon->setAnchor(icon->naturalWidth() / 2, icon->naturalHeight());
        icon->setXY(x, bottomEdge() - shown.iconBottom);
        add(std::string(shown.name) + " icon", icon);
        auto amount = makeLabel(std::to_string(shown.amount), kCostFontSize);
        amount->setAnchor(0, amount->naturalHeight());
        amount->setXY(x + kAmountGap, bottomEdge() - kTextBottom);
        add(shown.name, amount);
        x += kSecondCostSpacing;
    }
    // Reached with no cost above zero, so x has not moved. The mark starts 40 left of the first
    // place, where an amount would start 40 right of it, because no icon stands before it.
    if (!anyCost) {
        auto free = makeLabel("- FREE", kCostFontSize);
        free->setColor(engine::colorFromRgb(kRed));
        free->setAnchor(0, free->naturalHeight());
        free->setXY(firstX - kFreeMarkLeftShift, bottomEdge() - kTextBottom);
        add("free", free);
    }
}

void BattleSelectionButton::setupRibbon() {
    bool special = false;
    bool boss = false;
    // One special round anywhere in the competition is enough for the ribbon. Without a
    // competition the first round is judged alone.
    for (const auto& round : _competition ? _competition->getCompetitionRoundsArray()
                                          : std::vector<std::shared_ptr<CompetitionRound>>{_competitionRound}) {
        const auto type = round ? round->get_competitionType() : std::nullopt;
        special = special || (type && isSpecial(*type));
        // An empty type compares unequal to both kinds, so it needs no check of its own. Once set,
        // boss stays set: a MISSION round followed by a BOSS round gets the boss icon.
        boss = boss || type == CompetitionType::BOSS || type == CompetitionType::VEDOZLOC;
    }
    if (!special) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto ribbon = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kRibbonPicture) : nullptr);
    ribbon->setAnchor(ribbon->naturalWidth(), 0);
    ribbon->setScale(kRibbonScale);
    ribbon->setXY(plateWidth() * kPlateScaleX / 2 - kRibbonRightInset, -bottomEdge() + kRibbonTopInset);
    add("ribbon", ribbon);
    auto icon = std::make_shared<engine::ImageSprite>(sheetItem(kMapSheet, boss ? kBossIcon : kMissionIcon));
    icon->centerAnchor();
    // The ribbon is anchored at its upper right corner, so its middle lies half its drawn size to
    // the left and below. A ribbon 400 wide is drawn 120 wide, and the icon sits 60 left of its
    // right edge.
    icon->setXY(ribbon->x - ribbon->naturalWidth() * kRibbonScale / 2,
                ribbon->y + ribbon->naturalHeight() * kRibbonScale / 2);
    add("ribbon icon", icon);
}

void BattleSelectionButton::setupRewards() {
    const auto& rewards = _competitionRound->get_competitionRewards();
    if (!rewards) {
        return;
    }
    struct Reward {
        const char* name;
        ResourceType type;
        bool present;
    };
    // Rewards fill the row from the right edge inwards, in the order of the list below. On a plate
    // 400 wide the first ends at 390 and the next at 315.
    double right = plateWidth() * kPlateScaleX / 2 - kRewardRightInset;
    for (const Reward& reward :
         {Reward{"reward ingredient", ResourceType::INGREDIENT, rewards->get_ingredientReward().has_value()},
          Reward{"reward gems", ResourceType::GEM, rewards->get_gemReward() > 0},
          Reward{"reward fame", ResourceType::FAME, rewards->get_fameReward() > 0},
          Reward{"reward cash", ResourceType::CASH, rewards->get_cashReward() > 0}}) {
        const auto path = IconTypeManager::getResourceTypeIconPath(reward.type);
        // A skipped reward does not move the position, so the icons shown stay evenly spaced.
        if (!reward.present || !path) {
            continue;
        }
        auto icon = std::make_shared<engine::ImageSprite>(sheetItem(path->getTexturePath(), path->getItemName()));
        icon->setScale(kRewardIconScale);
        icon->setAnchor(icon->naturalWidth(), icon->naturalHeight());
        icon->setXY(right, bottomEdge() - kRewardBottom);
        add(reward.name, icon);
        right -= kRewardSpacing;
    }
}

void BattleSelectionButton::setupLevel() {
    auto level = makeLabel("LVL " + std::to_string(_competitionRound->getCompetitionLevel()), kCostFontSize);
    level->setColor(engine::colorFromRgb(kRed));
    level->setAnchor(0, level->naturalHeight());
    // Shares kTextBottom with the cost amounts, which keeps the level on their line.
    level->setXY(kLevelXFraction * plateWidth() * kPlateScaleX, bottomEdge() - kTextBottom);
    add("level", level);
}

bool BattleSelectionButton::checkForClick(double viewX, double viewY) {
    engine::Entity* entity = entityPointer();
    // The plate's own test also asks every clip above it, so a row scrolled out of the window is not chosen.
    if (entity == nullptr || !_backgroundSprite || !isVisible() || !_backgroundSprite->hitTest(viewX, viewY)) {
        return false;
    }
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entity)) {
        audio->playAudio(kChooseSound);
    }
    // Sound and animation come before the confirmation is made, so the tap is acknowledged even if
    // no scene can be opened.
    AnimationUtils::playSpriteClickedAnimation(*entity, *this);
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*entity);
    auto confirmation = _makeConfirmation ? _makeConfirmation(_competition) : nullptr;
    if (scenes && confirmation) {
        scenes->pushScene(confirmation,
                          std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
    }
    // True means that the tap fell on this row, not that a confirmation opened.
    return true;
}

} // namespace brazemire
