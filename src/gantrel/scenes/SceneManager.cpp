/*
 * Carries scene requests from the call that makes them to a started scene. One push and one switch
 * are held in _push and _switch, and pushes that must wait stand in _waiting. A request goes
 * through loadAssociatedAssetPack, onPacksLoaded, onSuccess and loadSceneToLoad, and it ends when
 * its scene arrives, a pack fails, or it is closed or replaced. The steps are joined by delays and
 * callbacks that share ownership of the request, so its finished flag, not its lifetime, is what
 * stops them. finish frees the slot and pushNextWaiting starts the next queued push.
 */
#include "gantrel/scenes/SceneManager.h"

#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/Entity.h"
#include "engine/Promise.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/SceneTransition.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/EzScene.h"
#include "gantrel/scenes/LoadingScreen.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire::gantrel {

/// One scene request, from the call that made it until its scene is created, it fails or it is dropped.
struct SceneManager::Request {
    std::shared_ptr<SceneComponent> controller;
    // Also the key by which makeRequest asks for the required packs when the caller lists none.
    std::string sceneName;
    std::shared_ptr<engine::SceneTransition> transition;
    SceneSwitchType type = SceneSwitchType::PUSH;
    bool opaque = false;
    /// The request's own copy of its pack list: pruning it never shortens the caller's list or the table.
    std::vector<std::string> packs;
    std::optional<Manifest> manifest;
    BeforeLoadHook beforeLoad;
    std::shared_ptr<SceneComponent> loadingController;
    /// The loading screen or overlay this request showed, which it alone may close.
    std::weak_ptr<engine::Entity> loadingEntity;
    /// The new scene once made; the request is under way until that scene has started.
    std::weak_ptr<engine::Entity> sceneEntity;
    // Keeps one request from making two scenes, and marks the point after which closing means
    // popping a scene instead of cancelling a load.
    bool created = false;
    // Packs still being read. A failed pack does not count down, because the failure ends the
    // request.
    std::size_t packsPending = 0;
    // Never cleared once set. Delays and load callbacks keep the request alive after the manager
    // has let go of it, and this tells them to take it no further.
    bool finished = false;
    /// The packs (and the manifest's pack) that this request read in itself, as they arrive.
    std::vector<std::string> broughtIn;
    /// Set when a later switch took this one's place before its scene was made.
    bool replaced = false;
    /// The packs the request asked for, before those already loaded were pruned, and its manifest's pack.
    std::vector<std::string> listed;
    std::string manifestName;

    // Asks the full list, not the pruned one. If a and b are listed and a was already loaded,
    // packs holds only b, yet the scene still needs a.
    bool wants(const std::string& pack) const {
        return pack == manifestName || std::find(listed.begin(), listed.end(), pack) != listed.end();
    }
};

void SceneManager::switchScene(std::shared_ptr<SceneComponent> controller,
                               std::shared_ptr<engine::SceneTransition> transition,
                               std::shared_ptr<LoadingScreen> loadingScene, std::vector<std::string> packs,
                               std::optional<Manifest> manifest, BeforeLoadHook beforeLoad) {
    // A null controller or a disposed manager leaves the stack and the requests under way
    // untouched.
    if (!controller || isDisposed()) {
        return;
    }
    // The switch replaces the whole stack, so whatever was on its way to that stack is dropped with it.
    if (_push) {
        // Clearing the slot alone would not stop the push, because its pending callbacks hold
        // their own pointers to it.
        _push->finished = true;
        _push = nullptr;
    }
    for (const RequestPointer& waiting : _waiting) {
        waiting->finished = true;
    }
    _waiting.clear();
    // Only a switch without a scene counts as abandoned; one whose scene is already made does not
    // have its packs released here.
    RequestPointer replaced = _switch && !_switch->created ? _switch : nullptr;
    if (_switch) {
        _switch->finished = true;
    }

    RequestPointer request =
        makeRequest(std::move(controller), {}, std::move(transition), SceneSwitchType::UNWIND, std::move(packs));
    request->opaque = true;
    // The name is read before the next line moves the manifest away.
    request->manifestName = manifest ? manifest->getManifestName() : std::string();
    request->manifest = std::move(manifest);
    // The new switch must be in its slot before the loop below, since releaseIfUnwanted asks it
    // what it wants. If the old one brought in a and b and the new one lists b, only a is
    // released.
    _switch = request;
    if (replaced) {
        // What only the abandoned switch wanted would otherwise stay in memory for the rest of the run.
        replaced->replaced = true;
        for (const std::string& pack : replaced->broughtIn) {
            releaseIfUnwanted(pack);
        }
    }
    request->beforeLoad = std::move(beforeLoad);
    if (!loadingScene && _defaultLoadingScreen) {
        loadingScene = _defaultLoadingScreen();
    }
    request->loadingController = loadingScene;
    if (loadingScene) {
        request->loadingEntity = showLoadingScene(loadingScene, false, true);
    }
    // This check only picks the length of the wait. Which packs to read is settled after it, in
    // loadAssociatedAssetPack.
    const double wait =
        checkIfAllAssetPacksAreLoaded(*request) ? kSwitchWaitWhenLoadedSeconds : kSwitchWaitWhenMissingSeconds;
    later([this, request] { loadAssociatedAssetPack(request); }, wait);
}

bool SceneManager::pushScene(std::shared_ptr<SceneComponent> controller,
                             std::shared_ptr<engine::SceneTransition> transition,
                             std::shared_ptr<SceneComponent> loadingOverlay, std::vector<std::string> packs,
                             BeforeLoadHook beforeLoad) {
    if (!controller) {
        Debug::logError("Scene class to add should never be null!");
        return false;
    }
    // True means that the push was accepted, not that the scene will appear; a pack that fails
    // later is reported through signalPushFailed.
    return pushIfFree(std::move(controller), {}, std::move(transition), std::move(loadingOverlay), std::move(packs),
                      std::move(beforeLoad));
}

bool SceneManager::pushSceneWithSceneName(std::shared_ptr<SceneComponent> controller, const std::string& sceneName,
                                          std::shared_ptr<engine::SceneTransition> transition,
                                          std::shared_ptr<SceneComponent> loadingOverlay) {
    if (!controller) {
        Debug::logError("Scene class to add should never be null!");
        return false;
    }
    if (sceneName.empty()) {
        Debug::logError("Scene nawe to switch to add should never be null!");
        return false;
    }
    // With no packs given, makeRequest takes the required packs of this scene name, not those of
    // the controller's class name.
    return pushIfFree(std::move(controller), sceneName, std::move(transition), std::move(loadingOverlay), {}, {});
}

bool SceneManager::pushIfFree(std::shared_ptr<SceneComponent> controller, std::string sceneName,
                              std::shared_ptr<engine::SceneTransition> transition,
                              std::shared_ptr<SceneComponent> loadingOverlay, std::vector<std::string> packs,
                              BeforeLoadHook beforeLoad) {
    // A refused push is dropped for good, whereas pushSceneWhenFree queues it in the same case.
    if (isBusy()) {
        Debug::logWarning("Is currently busy. Not continuing.");
        return false;
    }
    RequestPointer request = makeRequest(std::move(controller), std::move(sceneName), std::move(transition),
                                         SceneSwitchType::PUSH, std::move(packs));
    request->beforeLoad = std::move(beforeLoad);
    request->loadingController = std::move(loadingOverlay);
    return startPush(std::move(request));
}

void SceneManager::pushSceneWhenFree(std::shared_ptr<SceneComponent> controller,
                                     std::shared_ptr<engine::SceneTransition> transition,
                                     std::shared_ptr<SceneComponent> loadingOverlay, std::vector<std::string> packs,
                                     std::string sceneName) {
    if (!controller) {
        Debug::logError("Scene class to add should never be null!");
        return;
    }
    // Built even when it has to wait, so its pack list is fixed now, while startPush checks which
    // packs are loaded when its turn comes.
    RequestPointer request = makeRequest(std::move(controller), std::move(sceneName), std::move(transition),
                                         SceneSwitchType::PUSH, std::move(packs));
    request->loadingController = std::move(loadingOverlay);
    if (isBusy()) {
        _waiting.push_back(std::move(request));
        return;
    }
    startPush(std::move(request));
}

void SceneManager::popFrontScene(std::shared_ptr<engine::SceneTransition> transition,
                                 const std::vector<std::string>& packsToRelease) {
    if (engine::AssetLoader* store = assets()) {
        // Unlike releaseIfUnwanted, this asks no request whether it needs the pack, so the caller
        // must name only packs it can spare.
        for (const std::string& name : packsToRelease) {
            store->releasePack(name);
        }
    }
    if (engine::SceneDirector* stack = director()) {
        stack->pop(std::move(transition));
    }
}

bool SceneManager::closeScene(const SceneComponent& controller, std::shared_ptr<engine::SceneTransition> transition) {
    // Three states are tried in turn: a push without a scene is cancelled, a waiting one leaves
    // the queue, and a scene on the stack is popped if it is on top. A switch whose scene is not
    // made yet fits none of them and gets false.
    if (_push && _push->controller.get() == &controller && !_push->created) {
        cancel(_push);
        return true;
    }
    const auto waiting = std::find_if(_waiting.begin(), _waiting.end(), [&controller](const RequestPointer& request) {
        return request->controller.get() == &controller;
    });
    if (waiting != _waiting.end()) {
        (*waiting)->finished = true;
        _waiting.erase(waiting);
        return true;
    }
    const auto scene = controller.assignedScene();
    const auto top = getTopScene();
    if (scene && top && scene->entityPointer() == top.get()) {
        director()->pop(std::move(transition));
        // A scene can be closed before it has started, so its request is ended here instead of
        // waiting for an arrival. The list holds copies of both pointers, so finish can clear the
        // members while the loop still uses the request.
        for (const RequestPointer& request : {_push, _switch}) {
            if (request && request->controller.get() == &controller) {
                finish(request);
            }
        }
        pushNextWaiting();
        return true;
    }
    Debug::logWarning("A scene that is not on top is not closed: closing it would close the scenes above it.");
    return false;
}

bool SceneManager::isTopScene(const SceneComponent& controller) const {
    const auto top = getTopScene();
    // Compares addresses with the first controller found below the top scene, so the answer is
    // false until the controller has joined its layout.
    return top && top->getComponentFromChildren<SceneComponent>().get() == &controller;
}

std::shared_ptr<engine::Entity> SceneManager::getTopScene() const {
    engine::SceneDirector* stack = director();
    return stack != nullptr ? stack->topScene() : nullptr;
}

void SceneManager::onUpdate(double elapsedSeconds) {
    (void)elapsedSeconds;
    // A new scene popped or unwound by someone else before it started never arrives; the request ends anyway.
    for (const RequestPointer& request : {_push, _switch}) {
        if (request && hasVanished(*request)) {
            // The slot has to be freed before the queue is tried, or the vanished request would
            // still be in it.
            finish(request);
            pushNextWaiting();
        }
    }
}

void SceneManager::onDispose() {
    // Delays and load callbacks may still hold these two, so they are marked as well as let go.
    // The waiting ones have started nothing and need no mark.
    for (const RequestPointer& request : {_switch, _push}) {
        if (request) {
            request->finished = true;
        }
    }
    _switch = nullptr;
    _push = nullptr;
    _waiting.clear();
    engine::Component::onDispose();
}

SceneManager::RequestPointer SceneManager::makeRequest(std::shared_ptr<SceneComponent> controller,
                                                       std::string sceneName,
                                                       std::shared_ptr<engine::SceneTransition> transition,
                                                       SceneSwitchType type, std::vector<std::string> packs) const {
    auto request = std::make_shared<Request>();
    // Read before the next line moves the controller away. A null controller would be dereferenced
    // here, which is why the callers check for it first.
    request->sceneName = sceneName.empty() ? controller->className() : std::move(sceneName);
    request->controller = std::move(controller);
    request->transition = std::move(transition);
    request->type = type;
    // A list from the caller replaces the scene's required packs; the two are not merged.
    if (!packs.empty()) {
        request->packs = std::move(packs);
    } else if (engine::AssetLoader* store = assets()) {
        request->packs = store->requiredPacks(request->sceneName);
    }
    request->listed = request->packs;
    return request;
}

bool SceneManager::startPush(RequestPointer request) {
    // The slot is taken before any loading, so the request counts as under way during the
    // overlay's wait too.
    _push = request;
    if (checkIfAllAssetPacksAreLoaded(*request)) {
        // With nothing to read, the overlay that was passed in is dropped unused and the wait is
        // skipped.
        request->loadingController = nullptr;
        loadAssociatedAssetPack(request);
        return true;
    }
    if (!request->loadingController && _defaultOverlay) {
        request->loadingController = _defaultOverlay();
    }
    if (request->loadingController) {
        request->loadingEntity = showLoadingScene(request->loadingController, true, false);
    }
    later([this, request = std::move(request)] { loadAssociatedAssetPack(request); }, kPushOverlayWaitSeconds);
    return true;
}

std::shared_ptr<engine::Entity> SceneManager::showLoadingScene(const std::shared_ptr<SceneComponent>& loadingController,
                                                               bool push, bool opaque) {
    // A loading scene is not a request: nothing waits for its arrival. Callers keep the returned
    // entity weakly, so it can go with the stack, and without a director they get null and carry
    // on loading with no screen.
    engine::SceneDirector* stack = director();
    if (stack == nullptr) {
        return nullptr;
    }
    const std::string layoutName = loadingController->className();
    auto sceneEntity = engine::Entity::create(layoutName);
    auto scene = std::make_shared<EzScene>(
        layoutName,
        [loadingController](engine::SceneLayout& layout) {
            if (auto layoutEntity = layout.entity()) {
                layoutEntity->addComponent(loadingController);
            }
        },
        opaque);
    sceneEntity->addComponent(scene);
    loadingController->assignScene(scene);
    if (push) {
        stack->push(sceneEntity);
    } else {
        stack->unwindTo(sceneEntity);
    }
    return sceneEntity;
}

bool SceneManager::checkIfAllAssetPacksAreLoaded(const Request& request) const {
    engine::AssetLoader* store = assets();
    // An empty list counts as loaded. Without a store, a listed pack counts as missing. The loop
    // stops at the first missing pack, so a call logs one line at most.
    for (const std::string& pack : request.packs) {
        if (store == nullptr || !store->isPackLoaded(pack)) {
            if (engine::Entity* root = entityPointer()) {
                if (auto overlay = engine::getRootComponent<DebugOverlay>(*root)) {
                    overlay->log("The assets for " + request.sceneName +
                                 " scene has not been loaded yet prior to the changing of the scene");
                }
            }
            return false;
        }
    }
    return true;
}

void SceneManager::loadAssociatedAssetPack(const RequestPointer& request) {
    engine::AssetLoader* store = assets();
    // The request may have been dropped during the wait that led here.
    if (request->finished || store == nullptr) {
        return;
    }
    // Looked up again because packs can come in after the request was made. With a, b and c listed
    // and b loaded, packs becomes a and c while listed keeps all three.
    std::erase_if(request->packs, [store](const std::string& pack) { return store->isPackLoaded(pack); });
    if (request->packs.empty()) {
        // Nothing to read, yet the scene still arrives on a later frame, like every other request.
        engine::Entity* root = entityPointer();
        auto services = root != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*root) : nullptr;
        if (!services) {
            later([this, request] { onPacksLoaded(request); }, 0);
            return;
        }
        // The promise settles through the runtime's queue, so resolving it below does not run
        // onPacksLoaded inside this call. The zero delay above stands in when there are no
        // services.
        engine::Resolver<bool> nextFrame(services->settleQueue(), services->settleQueueAlive());
        nextFrame.promise().then(*this, [this, request](const engine::Result<bool>&) { onPacksLoaded(request); });
        nextFrame.resolve(true);
        return;
    }
    // Set in full before the first load starts. With three packs it goes 3, 2, 1, 0, and the last
    // arrival moves the request on, whatever the order.
    request->packsPending = request->packs.size();
    for (const std::string& pack : request->packs) {
        store->loadPack(pack).then(
            *this, [this, request, pack](const engine::Result<std::shared_ptr<engine::AssetPack>>& outcome) {
                if (request->finished) {
                    // A replaced switch's pack that arrives late goes too, unless the new switch wants it.
                    if (request->replaced && outcome.ok()) {
                        releaseIfUnwanted(pack);
                    }
                    return;
                }
                if (!outcome.ok()) {
                    // The first failure ends the request, so packs that arrive after it stop at
                    // the finished check above.
                    onError(request, "The pack \"" + pack + "\" could not be loaded: " + outcome.error());
                    return;
                }
                // Recorded so that a later switch can release the pack if this one is abandoned.
                request->broughtIn.push_back(pack);
                if (--request->packsPending == 0) {
                    onPacksLoaded(request);
                }
            });
    }
}

void SceneManager::onPacksLoaded(const RequestPointer& request) {
    engine::AssetLoader* store = assets();
    if (request->finished || store == nullptr) {
        return;
    }
    if (!request->manifest) {
        onSuccess(request);
        return;
    }
    // The manifest moves into a local so that the request no longer holds it. The name refers into
    // that local, which lasts through this call, and the callback captures its own copy of the
    // string.
    const Manifest manifest = std::move(*request->manifest);
    request->manifest.reset();
    const std::string& name = manifest.getManifestName();
    store->loadManifest(manifest, name)
        .then(*this, [this, request, name](const engine::Result<std::shared_ptr<engine::AssetPack>>& outcome) {
            if (request->finished) {
                if (request->replaced && outcome.ok()) {
                    releaseIfUnwanted(name);
                }
                return;
            }
            if (outcome.ok()) {
                request->broughtIn.push_back(name);
            }
            if (!outcome.ok()) {
                // These are pictures made for the run (a school's recipes): each has a stand-in, so a missing
                // one must not keep the player from the scene.
                Debug::logWarning("The files of \"" + name + "\" could not all be loaded: " + outcome.error());
            }
            onSuccess(request);
        });
}

void SceneManager::onSuccess(const RequestPointer& request) {
    if (request->type == SceneSwitchType::PUSH) {
        // A push loses its overlay before the hook runs, while a switch's loading screen stays
        // until loadSceneToLoad unwinds to the new scene.
        removeLoadingOverlay(*request);
    }
    if (!request->beforeLoad) {
        loadSceneToLoad(request);
        return;
    }
    // Taken out of the request before the call. The function passed to the hook holds the request,
    // so a hook that stored it while still inside the request would keep both alive in a cycle.
    BeforeLoadHook hook = std::move(request->beforeLoad);
    request->beforeLoad = nullptr;
    std::weak_ptr<engine::Component> self = weak_from_this();
    // Nothing goes on until the hook calls this function. It may call late or more than once: a
    // disposed manager is skipped, and loadSceneToLoad ignores a request that is finished or
    // already has its scene.
    hook([self, request] {
        if (auto alive = std::static_pointer_cast<SceneManager>(self.lock()); alive && !alive->isDisposed()) {
            alive->loadSceneToLoad(request);
        }
    });
}

void SceneManager::onError(const RequestPointer& request, const std::string& message) {
    if (request->finished) {
        return;
    }
    Debug::log(message);
    // A file the game needs and cannot read is a fault in the install, not a choice of the player's: it
    // must reach whoever watches for problems (the crash screen, the driver), whatever the screen shows.
    if (engine::Entity* root = entityPointer()) {
        if (auto services = engine::getRootComponent<engine::RuntimeServices>(*root)) {
            services->reportProblem(message);
        }
    }
    if (request->type == SceneSwitchType::UNWIND) {
        // The old stack is gone already: the loading screen stays and says what could not be read.
        finish(request);
        // The loading controller may be null or some other SceneComponent; the cast gives null for
        // both, and no message is shown.
        if (auto loading = std::dynamic_pointer_cast<LoadingScreen>(request->loadingController)) {
            loading->showLoadFailure(message);
        }
        return;
    }
    removeLoadingOverlay(*request);
    // The slot is freed before the signal goes out, so a listener that pushes again does not find
    // the failed request still there. The queue gets its turn only after the listeners.
    finish(request);
    signalPushFailed.emit(*request->controller, message);
    pushNextWaiting();
}

void SceneManager::loadSceneToLoad(const RequestPointer& request) {
    engine::SceneDirector* stack = director();
    if (request->finished || request->created || stack == nullptr) {
        return;
    }
    auto sceneEntity = engine::Entity::create(request->sceneName);
    auto scene = std::make_shared<EzScene>(
        request->sceneName,
        [controller = request->controller](engine::SceneLayout& layout) {
            if (auto layoutEntity = layout.entity()) {
                layoutEntity->addComponent(controller);
            }
        },
        request->opaque);
    sceneEntity->addComponent(scene);
    // Assigned before the stack gets the scene, so the controller can find its scene from its own
    // start on.
    request->controller->assignScene(scene);
    request->sceneEntity = sceneEntity;
    // From here hasVanished watches the scene's entity, and closeScene pops instead of cancelling.
    request->created = true;
    // The request stays under way until the scene starts: a push made before then would cover the new scene
    // before it ever ran.
    scene->signalArrived.connectOnce(*this, [this, request] { onArrived(request); });
    // The arrival listener is already connected when the stack gets the scene, so a start during
    // this call is not missed.
    if (request->type == SceneSwitchType::UNWIND) {
        stack->unwindTo(sceneEntity, request->transition);
    } else {
        stack->push(sceneEntity, request->transition);
    }
}

void SceneManager::onArrived(const RequestPointer& request) {
    if (request->finished) {
        return;
    }
    finish(request);
    pushNextWaiting();
}

bool SceneManager::hasVanished(const Request& request) const {
    // The entity pointer is empty until the scene is made, which would otherwise look like a scene
    // that has gone.
    if (!request.created) {
        return false;
    }
    auto scene = request.sceneEntity.lock();
    return !scene || scene->isDisposed();
}

void SceneManager::removeLoadingOverlay(const Request& request) {
    auto overlay = request.loadingEntity.lock();
    engine::SceneDirector* stack = director();
    // pop takes whatever is on top, so with another scene above the overlay it would close the
    // wrong one. A request that showed no overlay has an empty pointer and nothing is popped.
    if (overlay && stack != nullptr && stack->topScene() == overlay) {
        stack->pop();
    }
}

void SceneManager::releaseIfUnwanted(const std::string& pack) {
    engine::AssetLoader* store = assets();
    // Only the current switch is asked, so callers must have put the new switch in its slot first.
    if (store == nullptr || (_switch && _switch->wants(pack))) {
        return;
    }
    store->releasePack(pack);
}

void SceneManager::cancel(const RequestPointer& request) {
    if (request->finished) {
        return;
    }
    if (request->type == SceneSwitchType::PUSH) {
        // The overlay goes first because closeScene passes _push itself: finish clears that
        // member, and this reference is null afterwards. The request is not marked as replaced, so
        // packs that arrive later stay loaded.
        removeLoadingOverlay(*request);
    }
    finish(request);
    pushNextWaiting();
}

void SceneManager::finish(const RequestPointer& request) {
    request->finished = true;
    // The slots are compared one by one, so ending an old request never clears a newer one that
    // has taken its place.
    if (_push == request) {
        _push = nullptr;
    }
    if (_switch == request) {
        _switch = nullptr;
    }
}

void SceneManager::pushNextWaiting() {
    // startPush fills the slot, so the loop normally ends after one start; it goes round again
    // only to skip requests that were finished while they waited.
    while (!isBusy() && !_waiting.empty()) {
        RequestPointer next = std::move(_waiting.front());
        _waiting.pop_front();
        if (!next->finished) {
            startPush(std::move(next));
        }
    }
}

void SceneManager::later(std::function<void()> action, double seconds) {
    std::weak_ptr<engine::Component> self = weak_from_this();
    // On the root, which no scene change disposes, so a wait outlives the screens it replaces.
    MiscUtils::callWithDelay(
        entityPointer(),
        [self, action = std::move(action)] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                action();
            }
        },
        seconds);
}

engine::AssetLoader* SceneManager::assets() const {
    engine::Entity* root = entityPointer();
    // The raw pointer is borrowed from the root's component, so callers fetch it anew in each step
    // and test it for null.
    return root != nullptr ? root->getComponent<engine::AssetLoader>().get() : nullptr;
}

engine::SceneDirector* SceneManager::director() const {
    engine::Entity* root = entityPointer();
    return root != nullptr ? root->getComponent<engine::SceneDirector>().get() : nullptr;
}

} // namespace brazemire::gantrel
