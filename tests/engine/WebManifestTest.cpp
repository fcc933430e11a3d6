/*
 * Loads asset manifests over real HTTP from a small server on loopback, once for a picture that
 * exists and once for a missing one. The server answers on its own thread, while the test steps
 * engine frames until the load's callback stores its result in a Waiter component. That result, a
 * pack or an error, is what the tests examine.
 */
#include "AssetFolder.h"
#include "RuntimeHarness.h"
#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/Entity.h"
#include "engine/Texture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace brazemire::engine {
namespace {

using testing::AssetFolder;
using testing::RuntimeHarness;

/// Serves one profile picture on loopback, and a 404 for anything else.
class PictureServer {
public:
    PictureServer() {
        _server.Get("/pictures/chef.jpg", [](const httplib::Request&, httplib::Response& response) {
            // The body is PNG although the path ends in .jpg; the manifest entry names the type
            // "png" itself.
            response.set_content(AssetFolder::pngBytes(24, 24), "image/png");
        });
        // Binding happens before the thread starts, so the port is known by the time url() is
        // called. Letting the system choose a port avoids clashes with other programs.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~PictureServer() {
        // stop() makes the listening call return; without it join() would wait forever, and a
        // thread left unjoined would end the process.
        _server.stop();
        _thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

class Waiter final : public Component {
public:
    ComponentKind kind() const override { return 9600; }
    std::optional<Result<std::shared_ptr<AssetPack>>> outcome;
};

/// Runs frames until the promise settles, giving the HTTP thread real time to answer.
bool settle(RuntimeHarness& harness, Waiter& waiter) {
    // Sleeps of 2 ms over 2000 rounds allow at least 4 s before giving up, and the loop ends as
    // soon as an outcome is there.
    for (int i = 0; i < 2000 && !waiter.outcome; ++i) {
        harness.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return waiter.outcome.has_value();
}

TEST(WebManifestTest, PicturesLoadFromAWebAddressAsAPack) {
    // Declared first so that it is destroyed last and outlives the runtime that sends it requests.
    PictureServer server;
    AssetFolder folder;
    RuntimeHarness harness(folder);
    auto waiter = std::make_shared<Waiter>();
    harness.runtime->root()->addComponent(waiter);

    AssetManifest manifest;
    manifest.add("profile_123", server.url("/pictures/chef.jpg"), "png");
    harness.runtime->assets().loadManifest(manifest).then(
        *waiter, [&](const Result<std::shared_ptr<AssetPack>>& result) { waiter->outcome = result; });
    ASSERT_TRUE(settle(harness, *waiter));
    ASSERT_TRUE(waiter->outcome->ok()) << waiter->outcome->error();
    // The texture is found by its manifest name, not by its address.
    auto picture = harness.runtime->assets().getTexture("profile_123");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 24);
}

TEST(WebManifestTest, AnAnswerThatIsNotAPictureFailsNamingTheAddress) {
    PictureServer server;
    AssetFolder folder;
    RuntimeHarness harness(folder);
    auto waiter = std::make_shared<Waiter>();
    harness.runtime->root()->addComponent(waiter);

    AssetManifest manifest;
    manifest.add("profile_404", server.url("/pictures/missing.jpg"), "jpg");
    harness.runtime->assets().loadManifest(manifest).then(
        *waiter, [&](const Result<std::shared_ptr<AssetPack>>& result) { waiter->outcome = result; });
    ASSERT_TRUE(settle(harness, *waiter));
    ASSERT_FALSE(waiter->outcome->ok());
    // The server answers 404 for this path, and the error must contain the address so that the
    // failing entry can be found.
    EXPECT_NE(waiter->outcome->error().find("/pictures/missing.jpg"), std::string::npos) << waiter->outcome->error();
}

} // namespace
} // namespace brazemire::engine
