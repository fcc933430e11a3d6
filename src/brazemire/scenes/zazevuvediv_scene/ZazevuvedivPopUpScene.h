#pragma once

#include "brazemire/scenes/zazevuvediv_scene/VillainPopUpScene.h"

#include <memory>
#include <string>

namespace brazemire {

class VedozSearchManager;
class ZazevuvedivManager;

/// The villain's meter at a glance: its bar and how far his evil recipe has come, and, while he is being
/// hunted, where he was last seen and how many days are left. On the meter's first tick it also starts the
/// tutorial that explains him.
class ZazevuvedivPopUpScene final : public VillainPopUpScene {
public:
    static constexpr const char* kFirstTickTutorial = "world_vedoz_firsttick";
    static constexpr double kTutorialDelaySeconds = 0.75;
    /// The highlight marker of the layout's texts.
    static constexpr const char* kMarker = "\"";

    ZazevuvedivPopUpScene(std::shared_ptr<ZazevuvedivManager> meter, std::shared_ptr<VedozSearchManager> search,
                          bool isFirstTick = false);

    /// "Vedoz's Evil Recipe: " with the share done highlighted.
    static std::string percentageText(int ticks);
    /// "LAST LOCATION: " with the hide-out's place name, upper-cased and highlighted.
    static std::string lastLocationText(const std::string& shortDescription);
    /// "TIME LEFT: " with the days highlighted.
    static std::string timeLeftText(int days);

    void onContinueButtonClicked();

protected:
    void onStart() override;

private:
    void showSearch();
    void showMeter();

    std::shared_ptr<ZazevuvedivManager> _meter;
    std::shared_ptr<VedozSearchManager> _search;
    bool _isFirstTick;
};

} // namespace brazemire
