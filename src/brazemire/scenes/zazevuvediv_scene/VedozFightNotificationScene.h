#pragma once

#include "brazemire/scenes/zazevuvediv_scene/VillainPopUpScene.h"

#include <functional>

namespace brazemire {

/// The offer of the final fight, made when the player hails the villain's airship. Yes closes the offer and
/// then runs the opener's action; no, or back, only closes it.
class VedozFightNotificationScene final : public VillainPopUpScene {
public:
    explicit VedozFightNotificationScene(std::function<void()> yesAction = {});

    void onYesButtonClicked();
    void onNoButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::function<void()> _yesAction;
};

} // namespace brazemire
