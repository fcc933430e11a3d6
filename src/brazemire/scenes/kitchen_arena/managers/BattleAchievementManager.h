#pragma once

#include "brazemire/data/records/JudgeData.h"
#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/tools/ColoredString.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class BattleAchievementBox;
class BattleManager;
class ChefTrait;
class ComponentBubble;
class Judge;

/// What the player's dish achieved in a round, as the cooking show tells it: one entry a special bubble.
struct BattleAchievementLists {
    /// Tags the recipe discovered this round; each also stands among the theme hits.
    std::vector<std::shared_ptr<ThemeTag>> discoveredTags;
    /// Themes the recipe hits, one entry for each way it hits them, so a theme may stand twice.
    ThemeList themeHitArray;
    /// The preferences of every seated judge that the recipe meets.
    std::vector<JudgePreference> judgePrefHitArray;
    /// The traits that won a point from any judge for the player's dish this round, each once.
    std::vector<std::shared_ptr<ChefTrait>> traitActivatedArray;
    /// The seated judges, who name the preferences.
    std::vector<std::shared_ptr<Judge>> judges;

    /// The lists of the round the controller has scored; empty ones before that.
    static BattleAchievementLists fromBattle(const BattleManager& battleManager);
};

/// Turns each special bubble over the player's chef into an achievement box naming one entry of its kind,
/// drawn at random so every entry shows once, with a sound: a discovery chimes, a theme hit cheers, a judge
/// whose love the dish meets sighs in delight, a trait rings.
class BattleAchievementManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 191;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kDiscoveryTitle = "New Tag Discovered!";
    static constexpr const char* kThemeHitTitle = "Theme Hit!";
    static constexpr const char* kJudgePrefHitTitle = "noticed your dish!";
    static constexpr const char* kTraitTitle = "Trait Activated!";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kDiscoveryIcon = "theme_discovery_icon";
    static constexpr const char* kThemeHitIcon = "theme_hit_icon";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kTraitSound = "audio/sfx/trait";
    static constexpr const char* kCheerSound = "audio/sfx/cheer";
    /// The voice heard when a judge has no delighted clip of their own.
    static constexpr const char* kFallbackJudgeVoice = "sfx/kimee_orgasmic_1";
    static constexpr int kJudgeVoiceCount = 3;

    /// Takes the round's lists from the controller, which has scored the round.
    explicit BattleAchievementManager(std::weak_ptr<BattleManager> battleManager);
    /// Shows the given lists; for a show that knows them already.
    explicit BattleAchievementManager(BattleAchievementLists lists);

    /// Shows the box of a special bubble; a power bubble, or one whose list is spent, shows nothing.
    void onBubbleSpawned(const std::shared_ptr<ComponentBubble>& bubble);
    /// Shows one box now, over any that still shows.
    std::shared_ptr<BattleAchievementBox> spawnBattleAchievementBox(ColoredString firstLine,
                                                                    std::optional<ColoredString> secondLine = {},
                                                                    std::optional<TexturePackPath> iconPath = {});

    // Each takes one entry of its list at random, or none when the list is spent.
    std::shared_ptr<ThemeTag> getRemainingDicoveredTags();
    std::shared_ptr<CompetitionTheme> getRemainingThemeHit();
    std::optional<JudgePreference> getRemainingJudgePrefHit();
    std::shared_ptr<ChefTrait> getRemaniningActivatedTraits();

    /// What is left to show.
    const BattleAchievementLists& lists() const { return _lists; }
    /// The delighted clip a judge's box plays: one of the judge's own, drawn, or the first, or the fallback.
    std::string judgeVoicePath(const std::string& judgeID);

protected:
    void onDispose() override;

private:
    void setupArrays();
    void showDiscoveredTag();
    void showThemeHit();
    void showJudgePrefHit();
    void showActivatedTrait();
    /// An optional sound that no loaded pack holds plays nothing, and is no fault.
    void playSound(const std::string& path, bool optional = false);
    int drawIndex(std::size_t size);

    std::weak_ptr<BattleManager> _battleManager;
    BattleAchievementLists _lists;
};

} // namespace brazemire
