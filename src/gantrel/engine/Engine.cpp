/*
 * Names the application to the debug logger and installs the framework's root components, with the
 * Engine itself added last.
 */
#include "gantrel/engine/Engine.h"

#include "engine/Entity.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire::gantrel {

Engine::Engine(std::string applicationName) : _applicationName(std::move(applicationName)) {
    Debug::setup(_applicationName);
}

std::shared_ptr<Engine> Engine::addTo(engine::Entity& root, std::string applicationName) {
    // The constructor runs Debug::setup, so the logger has its name before the services are added.
    auto framework = std::make_shared<Engine>(std::move(applicationName));
    root.addComponent(std::make_shared<SceneManager>());
    root.addComponent(std::make_shared<FontFetcher>());
    root.addComponent(std::make_shared<AudioPlayer>());
    root.addComponent(framework);
    return framework;
}

} // namespace brazemire::gantrel
