/*
 * Keeps the list of cleared sections in step with the save and plays a section by pushing a scene
 * over the current one. The end of that scene marks the section cleared, saves the list and then
 * runs the caller's callback. The loaded list replaces the one in memory and is checked for a
 * training left halfway. The debug switch makes every section count as cleared without changing
 * the list.
 */
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialScene.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"

#include <algorithm>

namespace brazemire {

namespace {
constexpr const char* kTrainingResult = "base_training_result";
constexpr const char* kTraining = "base_training";
constexpr const char* kChefManagement = "base_chefmanagement";
} // namespace

void TutorialManager::onStart() {
    loadClearedTutorials();
    createArrow();
}

void TutorialManager::onDispose() {
    // The arrow's entity hangs under the host entity, not under this component, so it has to be
    // disposed of here.
    if (_arrowEntity) {
        _arrowEntity->dispose();
    }
    Component::onDispose();
}

void TutorialManager::createArrow() {
    engine::Entity* host = entityPointer();
    if (host == nullptr || _tutorialArrow) {
        return;
    }
    _tutorialArrow = std::make_shared<TutorialArrow>();
    _arrowEntity = engine::Entity::create("tutorial arrow");
    _arrowEntity->addComponent(_tutorialArrow);
    host->addChild(_arrowEntity);
    if (auto layout = host->topmost().getComponentFromChildren<engine::SceneLayout>()) {
        // The scale is taken once, from the layout present at this moment; show() converts only
        // the position.
        _tutorialArrow->setScale(layout->scaleX);
    }
    _tutorialArrow->hide();
}

bool TutorialManager::skipsAllTutorials() const {
    return DebugConfig::isOn(kSkipAllTutorials, entityPointer());
}

bool TutorialManager::hasClearedTutorial(const std::string& sectionID) const {
    return skipsAllTutorials() ||
           std::find(_clearedTutorialIDs.begin(), _clearedTutorialIDs.end(), sectionID) != _clearedTutorialIDs.end();
}

bool TutorialManager::hasClearedAllTutorials() const {
    return std::all_of(kFinalSections.begin(), kFinalSections.end(),
                       [this](const char* sectionID) { return hasClearedTutorial(sectionID); });
}

// Calls back on each path, at once or after the last page, so a caller may put the rest of its
// flow in `onEnded`.
void TutorialManager::startTutorial(const std::string& sectionID, EndCallback onEnded) {
    if (skipsAllTutorials()) {
        if (onEnded) {
            onEnded();
        }
        return;
    }
    engine::Entity* host = entityPointer();
    const TutorialRecords::Pages* pages = pagesOf(sectionID);
    auto scenes = host != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*host) : nullptr;
    if (pages == nullptr || pages->empty() || !scenes) {
        // The caller's flow goes on in the callback; a section with nothing to show must not hold it up.
        if (onEnded) {
            onEnded();
        }
        return;
    }
    // The scene may outlive this manager. With a weak pointer the section is then simply not
    // marked, while the caller's callback still runs.
    std::weak_ptr<engine::Component> self = weak_from_this();
    auto finish = [self, sectionID, onEnded = std::move(onEnded)](const std::string&) {
        if (auto manager = std::static_pointer_cast<TutorialManager>(self.lock())) {
            // Marked before the callback, so code run from there already sees the section as
            // cleared.
            manager->clearTutorial(sectionID);
        }
        if (onEnded) {
            onEnded();
        }
    };
    // Sections are asked for on arrival at a screen, often while its own push is still settling.
    scenes->pushSceneWhenFree(std::make_shared<TutorialScene>(*pages, std::move(finish), _tutorialArrow));
}

// A source given to the constructor wins outright: when it returns null, the records are not
// asked.
const TutorialRecords::Pages* TutorialManager::pagesOf(const std::string& sectionID) const {
    if (_pageSource) {
        return _pageSource(sectionID);
    }
    engine::Entity* host = entityPointer();
    auto records = host != nullptr ? engine::getRootComponent<RecordsManager>(*host) : nullptr;
    auto table = records ? records->getTutorialRecords() : nullptr;
    return table ? table->getTutorialSequenceBySection(sectionID) : nullptr;
}

void TutorialManager::clearTutorial(const std::string& sectionID) {
    // Keeps an id from entering the list twice, and keeps the debug switch from writing sections
    // into the save.
    if (hasClearedTutorial(sectionID)) {
        return;
    }
    _clearedTutorialIDs.push_back(sectionID);
    saveClearedTutorials();
}

void TutorialManager::clearAllTutorials() {
    // The empty list is saved too; otherwise the next load would bring the old sections back.
    _clearedTutorialIDs.clear();
    saveClearedTutorials();
}

void TutorialManager::saveClearedTutorials() {
    engine::Entity* host = entityPointer();
    auto save = host != nullptr ? engine::getRootComponent<SaveManager>(*host) : nullptr;
    if (!save) {
        return;
    }
    // The whole list is written each time, not just the new id.
    engine::Json list = engine::Json::array();
    for (const auto& sectionID : _clearedTutorialIDs) {
        list.push(sectionID);
    }
    save->saveClearedTutorials(list);
}

void TutorialManager::loadClearedTutorials() {
    engine::Entity* host = entityPointer();
    auto save = host != nullptr ? engine::getRootComponent<SaveManager>(*host) : nullptr;
    if (!save) {
        return;
    }
    save->loadClearedTutorials(*this, [this](const engine::Json& saved) { onClearedTutorialsLoaded(saved); });
}

void TutorialManager::onClearedTutorialsLoaded(const engine::Json& saved) {
    _clearedTutorialIDs.clear();
    for (const auto& sectionID : saved.elements()) {
        // Elements that are not text are dropped, so a damaged entry costs only itself.
        if (auto text = sectionID.asText()) {
            _clearedTutorialIDs.push_back(*text);
        }
    }
    validateClearedTutorials();
}

// Training counts as finished only with its result section. A save holding base_chefmanagement and
// base_training but not base_training_result loses both and is written back, so both play again.
// With the debug switch on, the first test is true and the list stays as loaded.
void TutorialManager::validateClearedTutorials() {
    if (hasClearedTutorial(kTrainingResult) ||
        (!hasClearedTutorial(kChefManagement) && !hasClearedTutorial(kTraining))) {
        return;
    }
    std::erase(_clearedTutorialIDs, kChefManagement);
    const auto before = _clearedTutorialIDs.size();
    std::erase(_clearedTutorialIDs, kTraining);
    if (_clearedTutorialIDs.size() != before) {
        saveClearedTutorials();
    }
}

} // namespace brazemire
