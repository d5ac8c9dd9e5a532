#pragma once
// A menu with the storefront link, on a run with the simulated storefront: the menu
// fixture's scene plus a "Scuti" object carrying ScutiManager, the device id kept in a
// private folder, and a feed that hands payload texts to the storefront as its page would.
#include "distribution/ScutiManager.hpp"
#include "menu/CountingQuarterSdk.hpp"
#include "menu/MenuFixture.hpp"
#include "platform/device/DeviceTestSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <memory>
#include <string>
#include <vector>

namespace storetest {

// Payload texts delivered on the next frame, as a storefront page would send them.
class PayloadFeed : public platform::InputSource {
public:
    std::vector<std::string> next;
    void poll(platform::Input& input, int64_t /*frame*/) override {
        for (const std::string& t : next) input.pushStorefrontPayload(t);
        next.clear();
    }
};

inline platform::StorefrontConfig quickStore() {
    platform::StorefrontConfig c;
    c.pageLoadFrames = 0;
    c.rate = 3;
    return c;
}

class StoreWorld {
public:
    // withStore false: the run has no storefront.
    explicit StoreWorld(bool withStore = true, platform::StorefrontConfig config = quickStore())
        : env_({"XDG_DATA_HOME"}) {
        platform::devicetest::ScopedEnv::set("XDG_DATA_HOME", dataHome_.path().string());
        if (withStore) {
            auto s = std::make_unique<platform::StorefrontSimulator>(config);
            store = s.get();
            world.runtime().service<platform::StorefrontHost>().install(std::move(s));
        }
        world.runtime().addInputSource(&feed);
    }

    // Loads the menu (with "Scuti" when withLink) and steps its first frame.
    bool start(bool withLink = true, bool withMenu = true) {
        menufixture::MenuSpec spec;
        spec.sdk = true;
        nlohmann::json menu = nlohmann::json::parse(menufixture::menuScene(spec));
        if (!withMenu) {
            nlohmann::json kept = nlohmann::json::array();
            for (const nlohmann::json& o : menu["objects"])
                if (o["name"] != "Menu") kept.push_back(o);
            menu["objects"] = kept;
        }
        if (withLink) menu["objects"].push_back({{"name", "Scuti"}, {"components", {{{"type", "ScutiManager"}}}}});
        return menufixture::startMenuScene(world, menu.dump(), spec.scenes);
    }

    // Steps until the store has told the game it is ready (the link then knows the user).
    void untilReady() {
        for (int i = 0; i < 10 && !store->ready(); ++i) world.step();
        ASSERT_TRUE(store->ready());
    }

    void deliver(const std::string& text) {
        feed.next.push_back(text);
        world.step();
    }

    game::ScutiManager* link() const { return world.component<game::ScutiManager>("Scuti"); }
    int money() { return world.prefs().getInt("Money"); }
    std::string label(const char* name) const { return world.component<platform::Text>(name)->text(); }
    void staleLabels() {
        world.component<platform::Text>("Canvas/MoneyA")->setText("stale");
        world.component<platform::Text>("Canvas/MoneyB")->setText("stale");
    }
    int refreshes() const { return world.component<menufixture::CountingQuarterSdk>("Sdk")->refreshes; }

private:
    platform::devicetest::ScopedEnv env_;
    platform::devicetest::TempDir dataHome_;

public:
    PayloadFeed feed;  // outlives the world, which keeps a pointer to it
    testsupport::TestWorld world;
    platform::StorefrontSimulator* store = nullptr;
};

}  // namespace storetest
