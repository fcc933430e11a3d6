#pragma once

#include "brazemire/data/records/TutorialRecords.h"
#include "engine/Component.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TutorialArrow;

/// Vedori's tutorial over the whole run: which sections the player has cleared, playing a section over the
/// screen when asked, and the one arrow that points at the next control to press. Each section plays once per
/// game, because cleared sections are saved.
class TutorialManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 78;
    engine::ComponentKind kind() const override { return kKind; }

    using EndCallback = std::function<void()>;
    /// The pages of a section, or null when the tutorial table has none of it.
    using PageSource = std::function<const TutorialRecords::Pages*(const std::string& sectionID)>;

    /// Without a source of its own, the manager reads the pages from the root's records manager.
    explicit TutorialManager(PageSource pageSource = {}) : _pageSource(std::move(pageSource)) {}

    /// The debug switch that counts every section as cleared.
    static constexpr const char* kSkipAllTutorials = "skipAllTutorials";

    /// What the market deals, and the invention screen asks for, in the first and second tutorial
    /// inventions.
    static constexpr std::array<const char*, 3> TUTORIAL_INGREDIENT_OVERRIDE_1{"fig", "foie_gras", "vinegar"};
    static constexpr std::array<const char*, 3> TUTORIAL_INGREDIENT_OVERRIDE_2{"wine", "thyme", "chicken"};

    /// The sections that, once cleared, mean the player has seen the whole tutorial.
    static constexpr std::array<const char*, 5> kFinalSections{"world_questlog_firsttime", "base_training_result",
                                                               "world_vedoz_firsttick", "store_firsttime",
                                                               "world_minimap_firsttime"};

    bool hasClearedTutorial(const std::string& sectionID) const;
    bool hasClearedAllTutorials() const;
    /// Plays the section over the current screen and calls back once it has been played and marked cleared.
    /// A section the tutorial table lacks, or tutorials skipped by the debug switch, call back at once.
    void startTutorial(const std::string& sectionID, EndCallback onEnded = nullptr);
    /// Forgets every cleared section, as a new game does.
    void clearAllTutorials();
    /// Reads the saved list of cleared sections, which arrives on a later frame.
    void loadClearedTutorials();

    const std::shared_ptr<TutorialArrow>& getTutorialArrow() const { return _tutorialArrow; }
    const std::vector<std::string>& clearedTutorialIDs() const { return _clearedTutorialIDs; }

    /// Set by the title screen when a new game skips a tutorial the player has already seen.
    bool hasSkippedTutorial = false;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void onClearedTutorialsLoaded(const engine::Json& saved);
    /// A player who left in the middle of the training tutorial replays chef management and training.
    void validateClearedTutorials();
    void clearTutorial(const std::string& sectionID);
    void saveClearedTutorials();
    bool skipsAllTutorials() const;
    void createArrow();
    const TutorialRecords::Pages* pagesOf(const std::string& sectionID) const;

    PageSource _pageSource;

    std::vector<std::string> _clearedTutorialIDs;
    std::shared_ptr<TutorialArrow> _tutorialArrow;
    std::shared_ptr<engine::Entity> _arrowEntity;
};

} // namespace brazemire
