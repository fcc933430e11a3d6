/*
 * Plays checked commands against a game that runs on a headless device, one stepped frame at a
 * time. A command that acts on the game first checks that a player could do so, then injects input
 * events into the device and runs frames so that the game takes them; the others read or write
 * texts, stored values and pictures between frames. All frames pass through one method, which also
 * looks for a signal to stop, a quit and problems the game reported, so any of these ends the
 * command. The game has to be launched before anything else touches it, which play() sees to,
 * while the device outlives each game and is kept over a restart.
 */
#include "drive/Driver.h"

#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/map/MapCellLocator.h"
#include "brazemire/scenes/front_scene/TitleScene.h"
#include "drive/DriveScript.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Transform.h"
#include "gantrel/scenes/EzScene.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <atomic>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace brazemire::drive {

namespace {

constexpr double kSecondsPerHour = 3600;

using platform::Failure;
using platform::Status;
using Type = platform::InputEvent::Type;
using Verb = DriveCommand::Verb;

// Set from a signal handler, so it can only be a lock-free flag of the process.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Rounds to the nearest frame, so a time shorter than half a frame becomes 0 and runs none.
int framesFor(double seconds) {
    return static_cast<int>(std::llround(seconds * Driver::kFramesPerSecond));
}

/// A key as the desktop reports it: its meaning, the device's name for it, and whether Control was held.
struct DeviceKey {
    platform::Key key = platform::Key::Other;
    std::string deviceName;
    bool control = false;
};

/// The keys the game knows by name, under the names a script may use; any other name goes as it is written.
DeviceKey keyNamed(const std::string& name) {
    // Names are matched exactly: `Enter` is not found and goes out as Key::Other. `paste` is the v
    // key with Control held, reported with the meaning Paste.
    static const std::map<std::string, DeviceKey, std::less<>> keys{
        {"escape", {platform::Key::Escape, "escape"}}, {"enter", {platform::Key::Enter, "return"}},
        {"return", {platform::Key::Enter, "return"}},  {"backspace", {platform::Key::Backspace, "backspace"}},
        {"delete", {platform::Key::Delete, "delete"}}, {"left", {platform::Key::Left, "left"}},
        {"right", {platform::Key::Right, "right"}},    {"home", {platform::Key::Home, "home"}},
        {"end", {platform::Key::End, "end"}},          {"tab", {platform::Key::Tab, "tab"}},
        {"paste", {platform::Key::Paste, "v", true}},
    };
    const auto found = keys.find(name);
    return found == keys.end() ? DeviceKey{platform::Key::Other, name} : found->second;
}

/// Whether the entity or anything above it, up to its scene, is hidden or fully transparent.
bool isHidden(const engine::Entity& entity) {
    // An entity without a sprite hides nothing by itself, so the walk passes over it and goes on
    // to its parent.
    for (const engine::Entity* at = &entity; at != nullptr; at = at->parentPointer()) {
        if (const engine::Sprite* sprite = at->sprite(); sprite && (!sprite->isVisible() || sprite->alpha.get() <= 0)) {
            return true;
        }
    }
    return false;
}

/// Where a press on a placed object lands, in view pixels: the middle of its own picture, or of what its
/// children show when it has no size of its own.
std::optional<engine::Point> centreInView(const engine::Entity& entity) {
    const engine::Sprite* sprite = entity.sprite();
    if (sprite == nullptr) {
        return std::nullopt;
    }
    if (sprite->naturalWidth() > 0 && sprite->naturalHeight() > 0) {
        return sprite->viewTransform().apply({sprite->naturalWidth() / 2, sprite->naturalHeight() / 2});
    }
    const engine::Rect bounds = sprite->boundsOfSubtree();
    if (bounds.empty()) {
        return std::nullopt;
    }
    // The bounds are in the units of the sprite's parent, which may be a bare layer with no sprite: the view
    // transform of that parent is the sprite's own without its local part.
    const engine::Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    // A local part scaled to zero has no inverse, and then there is no point to press. Otherwise
    // view = parent * local, so multiplying by the inverse of local leaves the parent's transform:
    // with a parent that doubles and a local shift of 10, the product just doubles.
    bool invertible = false;
    const engine::Transform own = sprite->localTransform().inverse(&invertible);
    if (!invertible) {
        return std::nullopt;
    }
    return (sprite->viewTransform() * own).apply(middle);
}

/// Digits an array index of a pointer may have; a longer one picks nothing.
constexpr std::size_t kLongestIndex = 9;

/// The value a JSON pointer ("/chefs/0/name") picks, or absent.
engine::Json pick(const engine::Json& document, const std::string& pointer) {
    // Each round takes one token between slashes and steps into it. For "/chefs/0/name" `from`
    // goes 0, 6, 8 and then 13, the length, with the tokens chefs, 0 and name. An empty pointer
    // takes no round and gives the whole document; a step that finds nothing ends the loop with an
    // absent value.
    engine::Json at = document;
    std::size_t from = 0;
    while (from < pointer.size() && !at.isAbsent()) {
        const std::size_t next = pointer.find('/', from + 1);
        std::string token = pointer.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
        // In a JSON pointer ~1 stands for a slash and ~0 for a tilde. The search goes on after the
        // character just put in, so "~01" becomes "~1" and is not decoded a second time into "/".
        for (std::size_t tilde = token.find('~'); tilde != std::string::npos; tilde = token.find('~', tilde + 1)) {
            if (tilde + 1 < token.size() && (token[tilde + 1] == '0' || token[tilde + 1] == '1')) {
                token.replace(tilde, 2, token[tilde + 1] == '0' ? "~" : "/");
            }
        }
        if (at.isArray()) {
            // Digits alone, and at most nine of them, keep std::stoull from throwing on a word or
            // on a number too large.
            const bool digits = !token.empty() && token.size() <= kLongestIndex &&
                                token.find_first_not_of("0123456789") == std::string::npos;
            at = digits ? at[static_cast<std::size_t>(std::stoull(token))] : engine::Json();
        } else {
            at = at.isObject() ? at[token] : engine::Json();
        }
        from = next == std::string::npos ? pointer.size() : next;
    }
    return at;
}

/// A layout's controller or anything else on the scene that knows where the map's cells are.
std::shared_ptr<MapCellLocator> cellLocatorOf(const engine::Entity& scene) {
    // The scene comes first, then its direct children; deeper entities are not searched, and the
    // first locator found wins.
    std::vector<const engine::Entity*> places{&scene};
    for (const auto& child : scene.children()) {
        places.push_back(child.get());
    }
    for (const engine::Entity* place : places) {
        for (const auto& component : place->components()) {
            if (auto locator = std::dynamic_pointer_cast<MapCellLocator>(component)) {
                return locator;
            }
        }
    }
    return nullptr;
}

} // namespace

// The problem list is shared because the game's signal handlers keep their own hold on it. The
// streams are held by reference and must outlive the driver.
Driver::Driver(Options options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err), _problems(std::make_shared<std::vector<std::string>>()) {}

// With a device given, launch() creates none, so the canvas size, start time and drawing options
// are not applied to it. The on-screen checks still go by `_options.size`, which therefore has to
// match the device's canvas.
Driver::Driver(Options options, std::unique_ptr<platform::HeadlessPlatform> device, std::ostream& out,
               std::ostream& err)
    : Driver(std::move(options), out, err) {
    _platform = std::move(device);
}

// The body of a destructor runs before the members are destroyed, so this order holds however they
// are declared. The game was given a pointer to the device's clock.
Driver::~Driver() {
    // The game goes before the device it plays on.
    _game.reset();
}

Status Driver::start() {
    return _game ? Status{} : launch();
}

// Stops at the first command that fails and leaves the game as it stands, so a later call plays on
// from there. Problems are taken after each command as well as in each frame, because commands
// such as `store` or `text` run no frame.
Status Driver::play(const std::vector<DriveCommand>& commands) {
    if (Status started = start(); !started) {
        return started;
    }
    for (const DriveCommand& command : commands) {
        Status done = run(command);
        if (done) {
            done = takeProblems();
        }
        if (!done) {
            return Failure{fmt::format("{}: {}: {}", command.where, command.source, done.error())};
        }
    }
    return {};
}

// The reader handed in fails for any path, so an `include` line is an error and the folder "." is
// not read from. A bad line is found before play() launches the game.
Status Driver::playText(const std::string& text) {
    DriveScript reader([](const std::filesystem::path&) -> platform::Result<std::string> {
        return Failure{"a script given as text includes nothing"};
    });
    auto commands = reader.readText(text, "text", ".");
    if (!commands) {
        return Failure{commands.error()};
    }
    return play(*commands);
}

Status Driver::launch() {
    // On a restart the device is still there and is used again, so its clocks go on from where
    // they were instead of returning to the start time.
    if (!_platform) {
        platform::HeadlessOptions headless;
        headless.canvasSize = _options.size;
        headless.startWallMilliseconds = _options.startWallMilliseconds;
        headless.drawsNothing = _options.drawsNothing;
        auto device = platform::createHeadlessPlatform(headless);
        if (!device) {
            return Failure{device.error()};
        }
        _platform = std::move(*device);
    }
    // Set at each launch, so a restarted game begins with the network state of the options.
    _platform->switchedReachability().setOn(_options.hasNetwork);
    GameLaunch::Options game;
    game.dataFolder = _options.dataFolder;
    game.assetsFolder = _options.assetsFolder;
    game.catalogue = _options.catalogue;
    game.seed = _options.seed;
    game.steppedClock = &_platform->steppedClock();
    game.debugOverrides = _options.debugOverrides;
    game.serverAddress = _options.serverAddress;
    game.commitWatch = _options.commitWatch;
    game.titleScreen = [] { return std::make_shared<TitleScene>(ModuleSwitchManager::enterWorldFromTitle); };
    // The handler holds `this`, so the driver must stay at its address while the game lives.
    game.tellPlayer = [this](const std::string& message) { _err << "brazemire-drive: " << message << '\n'; };
    auto started = GameLaunch::start(*_platform, std::move(game));
    if (!started) {
        return Failure{started.error()};
    }
    _game = std::move(*started);

    engine::Runtime& runtime = _game->runtime();
    // The handlers hold the list itself and not the driver, so it stays valid for as long as
    // either of them does.
    auto problems = _problems;
    runtime.services().signalProblem.connect(runtime.services(),
                                             [problems](const std::string& message) { problems->push_back(message); });
    runtime.assets().signalMissing.connect(runtime.assets(), [problems](const std::string& name) {
        problems->push_back(fmt::format("the asset \"{}\" is in no loaded pack", name));
    });
    return {};
}

// Indexes `numbers` by verb without checking, relying on the counts DriveScript enforces; a
// command built by hand has to carry as many.
Status Driver::run(const DriveCommand& command) {
    switch (command.verb) {
    case Verb::Wait:
        return runFrames(framesFor(command.numbers[0]));
    case Verb::Sleep:
        // The machine slept: the clocks move on while the game stands still, then it runs on.
        _platform->steppedClock().advance(command.numbers[0] * kSecondsPerHour);
        // After `sleep 0.5` the clocks stand 1800 s further on in one step; this frame lets the
        // game meet the jump before the next command.
        return runFrames(1);
    case Verb::Await:
        return await(command);
    case Verb::TapName:
        return tapName(command.name);
    case Verb::TapPoint:
        return tapDesignPoint(command.numbers[0], command.numbers[1],
                              fmt::format("the point {} {}", command.numbers[0], command.numbers[1]));
    case Verb::Drag:
        return drag(command.numbers);
    case Verb::TapCell:
        return tapCell(static_cast<int>(command.numbers[0]), static_cast<int>(command.numbers[1]));
    case Verb::Back: {
        platform::InputEvent event;
        event.type = Type::Back;
        _platform->inject(event);
        return runFrames(1);
    }
    case Verb::Key:
        return pressKey(command.name);
    case Verb::Type: {
        platform::InputEvent event;
        event.type = Type::TextInput;
        event.text = command.text;
        _platform->inject(event);
        return runFrames(1);
    }
    case Verb::Scene:
        return printScene();
    case Verb::Text:
        return printText(command.name);
    case Verb::Saved:
        return printSaved(command.name);
    case Verb::ExpectText:
        return expectText(command.name, command.text);
    case Verb::ExpectSaved:
        return expectSaved(command);
    case Verb::Store:
        return store(command.name, command.text);
    case Verb::Shot:
        return shot(command.name);
    case Verb::Restart:
        return restart();
    }
    // Reached only by a value outside the listed verbs. With no default case, a compiler can warn
    // when a new verb is left out of the switch.
    return Failure{"the verb cannot be played"};
}

// A count of 0 runs nothing and succeeds, so `wait 0` is a legal command that leaves the game as
// it was.
Status Driver::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (Status ran = frame(); !ran) {
            return ran;
        }
    }
    return {};
}

// Just stores the flag, since a signal handler may do very little else. The flag belongs to the
// process and is not cleared here: from then on the next frame of any driver fails.
void Driver::interrupt() {
    interrupted.store(true);
}

// The stop flag is read before the game moves, so no further frame is played after a signal. The
// caller's hook comes last and sees only frames that ended without a quit or a problem; its
// failure ends the command too.
Status Driver::frame() {
    if (interrupted.load()) {
        return Failure{"asked to stop by a signal"};
    }
    _game->runtime().runFrame();
    ++_frames;
    if (_game->runtime().quitRequested()) {
        return Failure{"the game quit"};
    }
    if (Status problems = takeProblems(); !problems) {
        return problems;
    }
    return _options.afterEachFrame ? _options.afterEachFrame() : Status{};
}

// Joins all that was reported since the last call, as in "the game reported: a; b", and clears the
// list, so a problem fails one command and not those of a later play() too.
Status Driver::takeProblems() {
    if (_problems->empty()) {
        return {};
    }
    std::string message = fmt::format("the game reported: {}", _problems->front());
    for (std::size_t i = 1; i < _problems->size(); ++i) {
        message += "; " + (*_problems)[i];
    }
    _problems->clear();
    return Failure{message};
}

// Looks once before the first frame and once after each: with a limit of 3 there are four looks
// and three frames. A scene that is already settled therefore costs no frame, and one that settles
// in the last frame still counts.
Status Driver::await(const DriveCommand& command) {
    const double seconds = command.numbers.empty() ? kDefaultAwaitSeconds : command.numbers[0];
    const int limit = framesFor(seconds);
    for (int i = 0; i <= limit; ++i) {
        if (isSettledOn(command.name)) {
            return {};
        }
        if (i < limit) {
            if (Status ran = frame(); !ran) {
                return ran;
            }
        }
    }
    const std::vector<std::string> scenes = sceneStack();
    return Failure{fmt::format("{} was not on top and settled within {} s; the stack is [{}]", command.name, seconds,
                               fmt::join(scenes, ", "))};
}

// Settled means that no transition runs, the top scene goes by that name and its layout is there,
// without which taps and drags would fail.
bool Driver::isSettledOn(const std::string& scene) const {
    engine::Runtime& runtime = _game->runtime();
    if (runtime.director().isTransitioning()) {
        return false;
    }
    auto top = runtime.director().topScene();
    auto shown = top ? top->getComponent<gantrel::EzScene>() : nullptr;
    return shown && shown->sceneName() == scene && topLayout() != nullptr;
}

std::string Driver::settledLayout() const {
    if (_game->runtime().director().isTransitioning()) {
        return {};
    }
    auto layout = topLayout();
    return layout ? layout->name() : std::string{};
}

std::vector<std::string> Driver::sceneStack() const {
    std::vector<std::string> names;
    for (const auto& scene : _game->runtime().director().scenes()) {
        auto shown = scene->getComponent<gantrel::EzScene>();
        names.push_back(shown ? shown->sceneName() : scene->name());
    }
    return names;
}

// Walks the entities with a stack of its own, so the points come in no drawing order, and objects
// with the same centre give the same point twice. Needs a launched game.
std::vector<engine::Point> Driver::reachablePoints(Reach which) const {
    std::vector<engine::Point> points;
    const engine::InputDispatcher& input = _game->runtime().input();
    const platform::PixelSize screen = _options.size;
    // A press reaches the root's own sprites (a toast, a dialog), drawn over the scenes, and the top scene.
    std::vector<const engine::Entity*> pending;
    for (const auto& child : _game->runtime().root()->children()) {
        if (!child->isWalkedByOwner()) {
            pending.push_back(child.get());
        }
    }
    if (auto top = _game->runtime().director().topScene()) {
        pending.push_back(top.get());
    }
    while (!pending.empty()) {
        const engine::Entity* entity = pending.back();
        pending.pop_back();
        const engine::Sprite* sprite = entity->sprite();
        // Skipping here, before the children are pushed, drops the whole hidden branch.
        if (sprite != nullptr && (!sprite->isVisible() || sprite->alpha.get() <= 0)) {
            continue;
        }
        // Pushed before the entity's own tests, so children of a bare layer or of a sprite that
        // does not qualify are still visited.
        for (const auto& child : entity->children()) {
            pending.push_back(child.get());
        }
        if (sprite == nullptr) {
            continue;
        }
        const bool listens = sprite->signalPointerUp.listenerCount() + sprite->signalPointerDown.listenerCount() > 0;
        const bool shows = sprite->naturalWidth() > 0 && sprite->naturalHeight() > 0;
        // Listening asks for a pointer handler, and a size of its own is not needed, as
        // centreInView can fall back on what the children show. Otherwise the sprite must have a
        // picture, whether it listens or not.
        if (which == Reach::Listening ? !listens : !shows) {
            continue;
        }
        const auto centre = centreInView(*entity);
        // A picture need not take presses itself: the screen around it may listen for the drag.
        if (centre && centre->x >= 0 && centre->y >= 0 && centre->x < screen.width && centre->y < screen.height &&
            (which == Reach::Shown || input.wouldReach(*sprite, centre->x, centre->y))) {
            points.push_back(*centre);
        }
    }
    return points;
}

std::shared_ptr<engine::SceneLayout> Driver::topLayout() const {
    auto top = _game->runtime().director().topScene();
    return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
}

// The record says whether the layout places such an object at all, the entity whether it is still
// there. Asking in this order tells a wrong name in a script from an object the game has since
// removed.
Status Driver::tapName(const std::string& name) {
    auto layout = topLayout();
    if (!layout) {
        return Failure{"no scene with a layout is on top"};
    }
    if (layout->record(name) == nullptr) {
        return Failure{fmt::format("the layout \"{}\" places no object called \"{}\"", layout->name(), name)};
    }
    auto entity = layout->findEntity(name);
    if (!entity || entity->isDisposed()) {
        return Failure{fmt::format("\"{}\" is gone from the screen", name)};
    }
    if (entity->sprite() == nullptr) {
        return Failure{fmt::format("\"{}\" shows nothing that can be pressed", name)};
    }
    return pressOn(*entity->sprite());
}

// Presses only where the press would arrive at this sprite, so a script cannot tap what a player
// could not. The checks run from hidden over no area and off screen to covered, and the first that
// fails gives the message. Nothing is injected before all have passed.
Status Driver::pressOn(const engine::Sprite& sprite) {
    const engine::Entity* entity = sprite.entityPointer();
    const std::string name = entity != nullptr ? entity->name() : std::string("the sprite");
    if (entity == nullptr || entity->isDisposed()) {
        return Failure{fmt::format("\"{}\" is gone from the screen", name)};
    }
    if (isHidden(*entity)) {
        return Failure{fmt::format("\"{}\" is hidden", name)};
    }
    const auto centre = centreInView(*entity);
    if (!centre) {
        return Failure{fmt::format("\"{}\" shows nothing that can be pressed", name)};
    }
    const platform::PixelSize screen = _options.size;
    // The far edges are outside: on a screen 640 wide, x may be 0 up to just below 640.
    if (centre->x < 0 || centre->y < 0 || centre->x >= screen.width || centre->y >= screen.height) {
        return Failure{fmt::format("\"{}\" is off screen, at {} {}", name, centre->x, centre->y)};
    }
    auto& input = _game->runtime().input();
    if (!input.wouldReach(sprite, centre->x, centre->y)) {
        auto topmost = input.spriteAt(centre->x, centre->y);
        engine::Entity* over = topmost ? topmost->entityPointer() : nullptr;
        return Failure{fmt::format("\"{}\" is covered by \"{}\"", name,
                                   over != nullptr ? over->name() : std::string("something that takes no press"))};
    }
    return pressAt(*centre);
}

// Takes units of the layout and turns them into view pixels. Unlike pressOn it does not ask what
// lies there: whatever is topmost at the point gets the press.
Status Driver::tapDesignPoint(double x, double y, const std::string& what) {
    auto layout = topLayout();
    if (!layout) {
        return Failure{"no scene with a layout is on top"};
    }
    const engine::Point view = layout->viewTransform().apply({x, y});
    const platform::PixelSize screen = _options.size;
    if (view.x < 0 || view.y < 0 || view.x >= screen.width || view.y >= screen.height) {
        return Failure{fmt::format("{} is off screen", what)};
    }
    return pressAt(view);
}

Status Driver::tapCell(int column, int row) {
    auto top = _game->runtime().director().topScene();
    auto locator = top ? cellLocatorOf(*top) : nullptr;
    if (!locator) {
        const std::vector<std::string> scenes = sceneStack();
        return Failure{fmt::format("no map is on top to press a cell of; the stack is [{}]", fmt::join(scenes, ", "))};
    }
    // The locator answers in the layout's units, which is why the centre goes through
    // tapDesignPoint and a layout is needed as well as a map.
    const auto centre = locator->cellCentre(column, row);
    if (!centre) {
        return Failure{fmt::format("the map has no cell {} {}", column, row)};
    }
    return tapDesignPoint(centre->x, centre->y, fmt::format("the cell {} {}", column, row));
}

Status Driver::drag(const std::vector<double>& numbers) {
    auto layout = topLayout();
    if (!layout) {
        return Failure{"no scene with a layout is on top"};
    }
    const engine::Point from = layout->viewTransform().apply({numbers[0], numbers[1]});
    const engine::Point to = layout->viewTransform().apply({numbers[2], numbers[3]});
    const platform::PixelSize screen = _options.size;
    // Checking both ends is enough: the screen is a rectangle, so each point on the straight line
    // between two points inside it is inside too.
    for (const engine::Point& end : {from, to}) {
        if (end.x < 0 || end.y < 0 || end.x >= screen.width || end.y >= screen.height) {
            return Failure{"the drag leaves the screen"};
        }
    }
    return dragAcross(from, to);
}

// Takes view pixels. The pointer goes down in one frame, moves in kDragFrames more and comes up in
// a last one, so the game sees a movement and not a jump.
Status Driver::dragAcross(engine::Point from, engine::Point to) {
    inject(Type::PointerDown, from);
    if (Status ran = frame(); !ran) {
        return ran;
    }
    for (int step = 1; step <= kDragFrames; ++step) {
        // The cast avoids an integer division, which would give 0 for all steps but the last. The
        // last part is 1, so the pointer has reached `to` before it comes up.
        const double part = static_cast<double>(step) / kDragFrames;
        inject(Type::PointerMove, {from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
        if (Status ran = frame(); !ran) {
            return ran;
        }
    }
    inject(Type::PointerUp, to);
    return runFrames(1);
}

// The move puts the pointer in place before it goes down. Down and up fall in separate frames, so
// the game sees the press held for one frame.
Status Driver::pressAt(engine::Point view) {
    inject(Type::PointerMove, view);
    inject(Type::PointerDown, view);
    if (Status ran = frame(); !ran) {
        return ran;
    }
    inject(Type::PointerUp, view);
    return runFrames(1);
}

// Only hands the event to the device; the caller has to run a frame for the game to act on it.
void Driver::inject(Type type, engine::Point view) {
    platform::InputEvent event;
    event.type = type;
    event.x = view.x;
    event.y = view.y;
    _platform->inject(event);
}

// The key goes down in one frame and up in the next, with the same event sent twice under another
// type. For Escape the Back event goes out in the first of the two.
Status Driver::pressKey(const std::string& name) {
    const DeviceKey pressed = keyNamed(name);
    platform::InputEvent event;
    event.key = pressed.key;
    event.keyName = pressed.deviceName;
    event.control = pressed.control;
    event.type = Type::KeyDown;
    _platform->inject(event);
    // On a desktop Escape is also the back button, as the window reports it.
    if (pressed.key == platform::Key::Escape) {
        platform::InputEvent back;
        back.type = Type::Back;
        _platform->inject(back);
    }
    if (Status ran = frame(); !ran) {
        return ran;
    }
    event.type = Type::KeyUp;
    _platform->inject(event);
    return runFrames(1);
}

Status Driver::printScene() {
    const std::vector<std::string> scenes = sceneStack();
    _out << fmt::format("{}", fmt::join(scenes, " ")) << '\n';
    return {};
}

namespace {

/// A shown text of that name among the top scene's own widgets (the dialogue window's line is no placed object),
/// the last one drawn when several are: hidden, transparent or off-screen ones are passed over.
const engine::TextSprite* shownTextNamed(const engine::Entity& scene, const std::string& name,
                                         platform::PixelSize screen) {
    // Children are pushed in reverse, so they are popped in their own order and each branch is
    // finished before the next sibling. A later match overwrites an earlier one, which leaves the
    // last in that order. Hidden branches are still walked; isHidden turns their texts away by
    // looking upwards.
    const engine::TextSprite* found = nullptr;
    std::vector<const engine::Entity*> open{&scene};
    while (!open.empty()) {
        const engine::Entity* at = open.back();
        open.pop_back();
        const auto* text = dynamic_cast<const engine::TextSprite*>(at->sprite());
        if (text != nullptr && at->name() == name && !isHidden(*at)) {
            const auto centre = centreInView(*at);
            if (centre && centre->x >= 0 && centre->y >= 0 && centre->x < screen.width && centre->y < screen.height) {
                found = text;
            }
        }
        for (auto child = at->children().rbegin(); child != at->children().rend(); ++child) {
            open.push_back(child->get());
        }
    }
    return found;
}

} // namespace

// An object the layout places is read even when it is hidden or off screen; a text found by name
// among the scene's other widgets has to be shown. Runs no frame, so it gives the text as the last
// frame left it.
platform::Result<std::string> Driver::textOf(const std::string& name) const {
    auto layout = topLayout();
    if (!layout) {
        return Failure{"no scene with a layout is on top"};
    }
    if (layout->record(name) == nullptr) {
        auto top = _game->runtime().director().topScene();
        if (const auto* shown = top ? shownTextNamed(*top, name, _options.size) : nullptr) {
            return shown->text();
        }
        return Failure{fmt::format("the layout \"{}\" places no object called \"{}\", nor is a text of that name shown",
                                   layout->name(), name)};
    }
    auto text = layout->find<engine::TextSprite>(name);
    if (!text) {
        return Failure{fmt::format("\"{}\" shows no text", name)};
    }
    return text->text();
}

Status Driver::printText(const std::string& name) {
    auto text = textOf(name);
    if (!text) {
        return Failure{text.error()};
    }
    _out << *text << '\n';
    return {};
}

Status Driver::expectText(const std::string& name, const std::string& expected) {
    auto text = textOf(name);
    if (!text) {
        return Failure{text.error()};
    }
    // The texts must agree exactly, blanks and case included, and at once: a text that is still to
    // change needs a `wait` or `await` before this.
    if (*text != expected) {
        return Failure{fmt::format("\"{}\" shows \"{}\", not \"{}\"", name, *text, expected)};
    }
    return {};
}

// A stored `12` reads as a number and a stored `hello` as the text "hello". Failure means one
// thing only, that the key is absent.
platform::Result<engine::Json> Driver::storedValue(const std::string& key) const {
    const auto stored = _game->store().get(key);
    if (!stored) {
        return Failure{fmt::format("nothing is stored under \"{}\"", key)};
    }
    auto parsed = engine::Json::parse(*stored, key);
    // A value that is not JSON is a plain text, and reads as one.
    return parsed ? *parsed : engine::Json(*stored);
}

// A missing key prints null and is no failure, unlike in expectSaved. Because the key is looked up
// first, storedValue cannot fail below and `value` can be used unchecked.
Status Driver::printSaved(const std::string& key) {
    const auto stored = _game->store().get(key);
    if (!stored) {
        _out << "null\n";
        return {};
    }
    auto value = storedValue(key);
    _out << value->dump() << '\n';
    return {};
}

Status Driver::expectSaved(const DriveCommand& command) {
    auto value = storedValue(command.name);
    if (!value) {
        return Failure{value.error()};
    }
    // Used unchecked because DriveScript has already turned away an `expect saved` whose text is
    // not JSON.
    const engine::Json expected = *engine::Json::parse(command.text);
    const engine::Json found = pick(*value, command.pointer);
    if (found.isAbsent()) {
        return Failure{fmt::format("\"{}\" holds nothing at {}", command.name, command.pointer)};
    }
    if (!(found == expected)) {
        // The empty pointer is shown as the slash it was written as.
        return Failure{fmt::format("\"{}\" holds {} at {}, not {}", command.name, found.dump(),
                                   command.pointer.empty() ? "/" : command.pointer, expected.dump())};
    }
    return {};
}

// `json` must be well formed, as DriveScript has made sure. Parsing and dumping it stores the
// library's own form and not the script's spacing. The commit follows at once, so the value does
// not wait for the game to save.
Status Driver::store(const std::string& key, const std::string& json) {
    _game->store().set(key, engine::Json::parse(json)->dump());
    return _game->commitNow();
}

Status Driver::shot(const std::filesystem::path& file) {
    auto image = _game->runtime().takeShot();
    if (!image) {
        return Failure{image.error()};
    }
    auto png = platform::encodePng(*image);
    if (!png) {
        return Failure{png.error()};
    }
    // A bare file name has no parent to create. An error in creating the folder is not reported by
    // itself; the status returned is that of the write.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    return platform::files::writeAtomically(file, *png);
}

// The old game is gone before the new one starts, so the two do not use the data folder and the
// device at the same time. If the launch fails there is no game, and the next play() tries to
// launch again.
Status Driver::restart() {
    // What the game wrote is committed as it goes; the new game reads it from the same folder.
    _game.reset();
    return launch();
}

} // namespace brazemire::drive
