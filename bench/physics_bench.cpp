// The runtime's physics step against Box2D alone: 1,000 dynamic boxes resting on
// the ground with 1,000 trigger circles among them. The runtime's step adds the
// transform checks, the write-back and the event delivery around b2World::Step;
// the raw world is a copy of the runtime's bodies and fixtures, stepped directly.
// Both run in the same process, interleaved, so they see the same machine.
// `--samples N` measures N samples of each case (default 301).
#include "BenchRegistry.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/runtime/Runtime.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/physics/Box2DMemory.hpp"
#include <string>
#include <vector>

// Every heap allocation of this program is counted: ours through operator new,
// Box2D's as the blocks the runtime's Box2D memory hook takes from the system.
namespace {
// Only differences between two readings are used, so what scene loading and settling allocate
// stays out of the result. Relaxed increments suffice because the counter orders no other data.
std::atomic<long> newCalls{0};
long box2dSystemBlocks() { return static_cast<long>(platform::box2dmemory::systemAllocations()); }
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// malloc(0) may return null, which here would look like exhausted memory, so an empty request asks
// for one byte. The replacement has to stand outside the unnamed namespace to take effect
// program-wide.
void* operator new(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Calls malloc itself instead of forwarding to the single-object form, so an array allocation is
// counted once.
void* operator new[](std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may pick the sized forms, so they too must end in free() to match the malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop


namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kBodies = 1000;
constexpr int kSettleSteps = 250;  // 5 s: everything has landed (and, with sleeping, fallen asleep)
// With an odd count the median is a real middle sample: 301 sorted values give index 150.
int gSamples = 301;  // --samples N
// A sample times five steps together and divides by five, which evens out the clock's own cost.
constexpr int kStepsPerSample = 5;
constexpr float kDt = 0.02f;

// Boxes 1 m apart on a long ground, a trigger circle in each gap.
std::string sceneText() {
    std::string s = R"({"name": "bench", "objects": [
      {"name": "Ground", "position": [500, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [1010, 1]}}]})";
    for (int i = 0; i < kBodies; ++i) {
        const std::string x = std::to_string(i);
        // Each object brings its own leading comma, which works because the ground always comes
        // first in the array.
        s += R"(, {"name": "Box", "position": [)" + x + R"(, 0.26], "components": [{"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]})";
        // The ".5" is joined on as text, so index 3 becomes the coordinate 3.5.
        s += R"(, {"name": "Coin", "position": [)" + x + R"(.5, 0.5], "components": [
            {"type": "CircleCollider2D", "fields": {"radius": 0.2, "isTrigger": true}}]})";
    }
    return s + "]}";
}

// The same bodies and fixtures in a world of its own (Box2D lists them newest first).
std::unique_ptr<b2World> copyOf(b2World& from) {
    auto raw = std::make_unique<b2World>(from.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    // Box2D puts each new body at the front of its list. Creating them oldest first gives the copy
    // the same list order, and so the same order of work in the solver.
    std::reverse(bodies.begin(), bodies.end());
    for (b2Body* b : bodies) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = raw->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy keeps no pointer into the runtime's
            // world.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            copy->CreateFixture(&fd);
        }
    }
    return raw;
}

// Takes its own copy because it sorts. The input must not be empty; an even count yields the upper
// of the two middle values, so 1, 2, 3, 9 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result {
    const char* name;
    // Medians, in microseconds per step.
    double runtimeUs, rawUs;
    // Averages over all measured steps, unlike the times, so a rare allocation still shows.
    double newPerStep, box2dPerStep;
    double rawBox2dPerStep;
};

// Builds a fresh runtime and its raw twin, settles both, then alternates short timed batches so
// that a slow spell of the machine touches both.
Result measure(const char* name, bool allowSleeping) {
    Runtime runtime(std::make_unique<AssetDatabase>(benchRegistry(), "assets"), std::make_unique<PrefsStore>());
    std::vector<std::string> errors;
    auto asset = runtime.assets().loadSceneText(sceneText(), "bench", errors);
    if (!asset) {
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
    runtime.loadSceneAsset(asset, 0);
    Scene& scene = runtime.scene();
    PhysicsWorld& world = scene.service<PhysicsWorld>();
    // Copied before the first step, so both worlds start from the same state and go through the
    // same settling.
    std::unique_ptr<b2World> raw = copyOf(world.box2d());
    world.box2d().SetAllowSleeping(allowSleeping);
    // The copy does not carry this world-wide flag over, so it is set on both; otherwise one world
    // could sleep while the other keeps solving.
    raw->SetAllowSleeping(allowSleeping);

    for (int i = 0; i < kSettleSteps; ++i) {
        scene.physicsStep(kDt);
        raw->Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    }

    std::vector<double> ours, theirs;
    ours.reserve(gSamples);
    theirs.reserve(gSamples);
    long newCount = 0, box2dCount = 0, rawBox2dCount = 0;
    for (int s = 0; s < gSamples; ++s) {
        // Counters are read before the clock starts, outside the runtime's timed interval.
        const long n0 = newCalls.load(), b0 = box2dSystemBlocks();
        const auto t0 = Clock::now();
        for (int k = 0; k < kStepsPerSample; ++k) scene.physicsStep(kDt);
        const auto t1 = Clock::now();
        newCount += newCalls.load() - n0;
        box2dCount += box2dSystemBlocks() - b0;
        // Box2D's block count is one total for both worlds, so the raw steps need a starting value
        // of their own.
        const long r0 = box2dSystemBlocks();
        for (int k = 0; k < kStepsPerSample; ++k)
            raw->Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        const auto t2 = Clock::now();
        rawBox2dCount += box2dSystemBlocks() - r0;
        // 400 us for a batch of five is stored as 80 us per step.
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kStepsPerSample);
        theirs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() / kStepsPerSample);
    }
    // 301 samples of 5 make 1505 steps, so 1505 blocks would be reported as 1.000 per step.
    const double steps = static_cast<double>(gSamples) * kStepsPerSample;
    return {name,
            median(ours),
            median(theirs),
            static_cast<double>(newCount) / steps,
            static_cast<double>(box2dCount) / steps,
            static_cast<double>(rawBox2dCount) / steps};
}

}  // namespace

int main(int argc, char** argv) {
    Log::setStderr(false);
    // The loop stops one short of the end, so a trailing --samples without a value is ignored.
    // Text that is not a number reads as 0 and is raised to 1, which keeps median() from an empty
    // list.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--samples") == 0) gSamples = std::max(1, std::atoi(argv[i + 1]));
    // Runs after the arguments are read, since measure() takes its sample count from gSamples. The
    // first case can let resting bodies sleep; the second keeps the solver working on them.
    const Result results[] = {
        measure("resting, sleeping allowed", true),
        measure("resting, kept awake", false),
    };
    std::printf("physics step: %d dynamic boxes on the ground, %d trigger circles, %d steps of %.2f s per row\n\n",
                kBodies, kBodies, gSamples * kStepsPerSample, static_cast<double>(kDt));
    std::printf("| %-26s | %15s | %13s | %6s | %14s | %18s |\n", "scene", "runtime us/step", "Box2D us/step", "ratio",
                "new per step", "b2Alloc per step");
    // Each run of dashes is two longer than its column's width, for the spaces beside the bars: 26
    // becomes 28.
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(28, '-').c_str(), std::string(17, '-').c_str(),
                std::string(15, '-').c_str(), std::string(8, '-').c_str(), std::string(16, '-').c_str(),
                std::string(20, '-').c_str());
    // The ratio is runtime time over raw time: 120 us against 100 us prints 1.200, meaning the
    // runtime adds a fifth.
    for (const Result& r : results)
        std::printf("| %-26s | %15.1f | %13.1f | %6.3f | %14.3f | %8.3f (raw %5.3f) |\n", r.name, r.runtimeUs, r.rawUs,
                    r.runtimeUs / r.rawUs, r.newPerStep, r.box2dPerStep, r.rawBox2dPerStep);
    std::printf(
        "\nruntime: PhysicsWorld::physicsStep (transform sync, b2World::Step, write-back, event delivery);\n"
        "Box2D: b2World::Step on a copy of the same bodies; medians of %d samples of %d steps, interleaved.\n"
        "new: operator new calls during the runtime's steps; b2Alloc: heap blocks Box2D took from the system (its 100 KB\n"
        "step scratch overflows once per step with this many bodies; the runtime keeps those blocks for reuse).\n",
        gSamples, kStepsPerSample);
    return 0;
}
