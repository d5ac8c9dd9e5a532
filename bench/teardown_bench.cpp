// Loading and unloading a scene of many coins (a trigger circle and a pickup
// each, under one parent): both should grow linearly with the count. Prints the
// time per coin at each size, so a quadratic step shows as a rising column.
// `--coins N` runs one size only.
#include "BenchRegistry.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/runtime/Runtime.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

std::string coinScene(int coins) {
    std::string s = R"({"name": "coins", "objects": [
      {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]},
      {"name": "Coins", "children": [)";
    s.reserve(static_cast<std::size_t>(coins) * 320);
    for (int i = 0; i < coins; ++i) {
        if (i) s += ',';
        s += R"({"name": "Coin )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 1000) + ", " +
             std::to_string(1 + i / 1000) + R"(], "components": [
            {"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": true}},
            {"type": "MoneyScript", "fields": {"moneyToAdd": 1, "myType": "Trigger", "onPlayerCollideFeel": [
                {"target": "#self", "method": "SceneObject.SetActive", "arg": false}]}}]})";
    }
    return s + "]}]}";
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Timing {
    double load = 0, unload = 0;
    std::size_t bodies = 0;
};

Timing measure(int coins) {
    Runtime runtime(std::make_unique<AssetDatabase>(benchRegistry(), "assets"), std::make_unique<PrefsStore>());
    std::vector<std::string> errors;
    auto asset = runtime.assets().loadSceneText(coinScene(coins), "coins", errors);
    auto empty = runtime.assets().loadSceneText(R"({"name": "empty", "objects": []})", "empty", errors);
    if (!asset || !empty) {
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
    Timing t;
    auto t0 = Clock::now();
    runtime.loadSceneAsset(asset, 1);
    t.load = ms(Clock::now() - t0);
    t.bodies = runtime.scene().service<PhysicsWorld>().bodyCount();
    // Played a little first, as a level is: until Box2D's first step every new
    // body waits in its broad phase's move buffer, which it searches on each removal.
    for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 60);
    t0 = Clock::now();
    runtime.loadSceneAsset(empty, 0);
    t.unload = ms(Clock::now() - t0);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    Log::setStderr(false);
    std::vector<int> sizes{12500, 25000, 50000, 100000};
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--coins") == 0) sizes = {std::max(1, std::atoi(argv[i + 1]))};
    std::printf("scene of N coins (trigger circle + pickup each, one parent): load and unload\n\n");
    std::printf("| %8s | %7s | %10s | %10s | %14s | %14s |\n", "coins", "bodies", "load ms", "unload ms",
                "load us/coin", "unload us/coin");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(10, '-').c_str(), std::string(9, '-').c_str(),
                std::string(12, '-').c_str(), std::string(12, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str());
    for (int n : sizes) {
        const Timing t = measure(n);
        std::printf("| %8d | %7zu | %10.1f | %10.1f | %14.2f | %14.2f |\n", n, t.bodies, t.load, t.unload,
                    t.load * 1000 / n, t.unload * 1000 / n);
    }
    return 0;
}
