#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::gantrel {

/// The framework's own set-up on the root: it names the product to the logging facade and puts the scene
/// manager, a font fetcher and the sound-effect player on the root ahead of itself. The asset store and the
/// scene director come with the run.
class Engine final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 74;
    engine::ComponentKind kind() const override { return kKind; }

    explicit Engine(std::string applicationName);

    /// Adds the framework's root services and then an Engine to `root`; the services are on the root
    /// before the Engine itself.
    static std::shared_ptr<Engine> addTo(engine::Entity& root, std::string applicationName);

    const std::string& applicationName() const { return _applicationName; }

private:
    std::string _applicationName;
};

} // namespace brazemire::gantrel
