#pragma once
// What the level solver may do in a level and what it looks at: the player's
// moves as input-script events, and the level read from its components (where
// the player is, whether the run is won or lost, a key that tells states apart).
// Reading components directly keeps a look at the level to microseconds; a
// --dump document costs milliseconds.
#include "platform/input/InputScript.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace app::solve {

// One move: a horizontal push held for `frames` frames, with a jump pressed on
// its first frame or not. A jump is one impulse on the press, so how long the
// button is held makes no difference here; the moves differ in direction and
// length instead. While a dialog holds the game, the only move is its button.
struct Move {
    const char* name;
    float axis;
    bool jump;
    int frames;
};
const std::vector<Move>& moves();
constexpr int kDialogMove = -1;  // presses the open dialog's button, then waits

// Plays the events of the solver's moves into the input table, exactly as the
// written plan will when a fresh process replays it.
class MoveInput : public platform::InputSource {
public:
    void poll(platform::Input& input, int64_t frame) override;
    void add(platform::InputEvent e) { pending_.push_back(std::move(e)); }

private:
    std::vector<platform::InputEvent> pending_;
};

// The events of one move starting on `frame`.
std::vector<platform::InputEvent> moveEvents(int move, int64_t frame, const std::string& dialogButton);

// One move of a plan as played: the move, the frames it was held and, for the dialog's
// move, the button it pressed. A plan is its steps one after the other.
struct Step {
    int move = kDialogMove;
    int frames = 0;
    std::string click;
};
using Plan = std::vector<Step>;
// The events of a plan whose first step starts on `firstFrame`.
std::vector<platform::InputEvent> planEvents(const Plan& plan, int64_t firstFrame);
int64_t planFrames(const Plan& plan);
int planJumps(const Plan& plan);

enum class Outcome { Playing, Won, Lost };

struct Checkpoint {
    std::string name;
    float x = 0, y = 0;
};

// The level as the solver sees it; built once on the loaded level.
class LevelView {
public:
    explicit LevelView(platform::Runtime& runtime);

    Outcome outcome() const;
    // Straight-line distance from the player to the goal, and the share of the start's
    // distance covered (the level's progress label, 0 to 1).
    float distanceToGoal() const;
    float progress() const;
    float playerX() const;
    float playerY() const;
    // The path of the open dialog's button, or "" when no dialog holds the game.
    std::string openDialogButton() const;
    bool frozen() const;
    // Whether a jump pressed now would leave the ground; in the air a press changes nothing
    // of the player's, so the search leaves the jumping moves out there.
    bool canJump() const;
    // Tells apart states that may play on differently: the player's cell, vertical speed and
    // ground contact, the time scale, where the moving blocks are, the objects that appear or
    // vanish (enemies, switches, coins, breakables), money, health, the checkpoint and the
    // dialogs' lines.
    uint64_t key() const;
    // Every bit of what the level shows and moves: the frame, the time scale, each object's
    // activity, world position and rotation, each body's velocity, and the player's state.
    // Two states with the same fingerprint play on alike for all the solver can tell; it is
    // how a state rebuilt by replay is checked against the forked copy it stands in for.
    uint64_t fingerprint() const;

    std::vector<Checkpoint> checkpoints() const;

private:
    platform::Runtime& runtime_;
    std::vector<platform::Ref<platform::SceneObject>> watched_;  // objects with bodies or colliders
    float startDistance_ = 1;
};

}  // namespace app::solve
