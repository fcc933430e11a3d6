#pragma once

#include "engine/Component.h"
#include "engine/Connection.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class ScriptRunner;
class SceneLayout;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class FadedBackground;

/// Explains a screen through the guide layers its designers drew over it: shows them one after another over a
/// dimmed screen, a tap anywhere moving to the next, and hides everything after the last.
class GuideLayerManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 77;
    engine::ComponentKind kind() const override { return kKind; }

    /// How dark the screen beneath a guide layer goes.
    static constexpr double kDimAlpha = 0.75;
    /// The tap on the help button must not also turn the first page.
    static constexpr double kTapGuardSeconds = 0.25;

    explicit GuideLayerManager(std::vector<std::string> layerNameArray) : _layerNameArray(std::move(layerNameArray)) {}

    /// Starts the guide at its first layer; a guide already showing starts over.
    void show();

    bool isShowing() const { return _clickListenerSO.connected(); }
    int currentLayerIndex() const { return _layerNameIndex; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void onTapped();
    void showLayer(int index);
    void setLayerVisible(int index, bool visible);
    std::shared_ptr<engine::Entity> layerEntity(int index) const;
    engine::Sprite* layerSprite(int index) const;
    void listenForTaps();
    void stopListening();

    std::vector<std::string> _layerNameArray;
    int _layerNameIndex = 0;
    std::shared_ptr<FadedBackground> _fadedBackground;
    std::shared_ptr<engine::Entity> _fadedBackgroundEntity;
    engine::Connection _clickListenerSO;
    std::shared_ptr<engine::ScriptRunner> _pendingListen;
    std::weak_ptr<engine::SceneLayout> _layout;
};

} // namespace brazemire
