#pragma once
// The stress level written directly against Box2D: the same bodies, colliders
// and per-step velocity logic, without the runtime or the game. The limit the
// game's frame is compared against.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace stress {

class RawStress {
public:
    explicit RawStress(int scale = 1);
    // One physics step: velocity logic, then b2World::Step, then contact events.
    void step();
    int contactsBegun() const { return listener_.begun; }
    float playerX() const { return player_->GetPosition().x; }

private:
    struct Patroller {
        b2Body* body;
        float a, b;  // the two waypoints' x
        int target = 1;
        float pause = 0;
        float speed, pauseTime;
    };
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact*) override { ++begun; }
        void EndContact(b2Contact*) override { ++ended; }
        int begun = 0, ended = 0;
    };
    void move(Patroller& p);

    std::unique_ptr<b2World> world_;
    Listener listener_;
    b2Body* player_ = nullptr;
    std::vector<Patroller> enemies_, blocks_;
};

}  // namespace stress
