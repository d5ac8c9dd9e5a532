/*
 * Turns move numbers into timed input events and reads the running level back as an outcome, a
 * distance and two hashes. Searched moves and replayed plans both get their events from
 * moveEvents, so they press the same things on the same relative frames; MoveInput holds those
 * events until poll reaches their frame. LevelView looks the player up on each call, but fixes its
 * watched objects and start distance when constructed, so the level has to be loaded by then. The
 * coarse key() lets the search drop near-duplicates, while fingerprint() adds exact values on top
 * of it to compare two states strictly.
 */
#include "app/SolveMoves.hpp"

#include "core/PrefsKeys.hpp"
#include "hazards/CheckPoint.hpp"
#include "hazards/DialogSystem.hpp"
#include "hazards/FlyingBlock.hpp"
#include "hazards/UppingBlock.hpp"
#include "level/GameManager.hpp"
#include "player/Player.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Button.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app::solve {
using namespace platform;

// A move's index here is its identity in steps, plans and search reports, and reports are taken in
// index order, so reordering the table changes both what a stored index means and how the search
// runs.
const std::vector<Move>& moves() {
    // Ten frames (a sixth of a second) is short enough to time a jump over a gap and long
    // enough to keep the tree shallow; the short step lines up a take-off, the long jump
    // crosses a gap in one move.
    static const std::vector<Move> table{
        {"wait", 0.f, false, 10},      {"right", 1.f, false, 10},      {"left", -1.f, false, 10},
        {"jump", 0.f, true, 10},       {"jump right", 1.f, true, 10},  {"jump left", -1.f, true, 10},
        {"step right", 1.f, false, 4}, {"long jump right", 1.f, true, 28},
    };
    return table;
}

// Applies events due on or before this frame in the order they were added, and compacts the rest
// to the front in that same order, so an event whose frame was passed is applied late rather than
// lost.
void MoveInput::poll(Input& input, int64_t frame) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].frame <= frame)
            pending_[i].apply(input);
        else if (kept++ != i)  // moving an event onto itself would empty its name
            pending_[kept - 1] = std::move(pending_[i]);
    }
    pending_.resize(kept);
}

std::vector<InputEvent> moveEvents(int move, int64_t frame, const std::string& dialogButton) {
    std::vector<InputEvent> out;
    // Must come before the table lookup: kDialogMove is -1 and would index out of range.
    if (move == kDialogMove) {
        InputEvent click;
        click.frame = frame;
        click.kind = InputEventKind::Click;
        click.name = dialogButton;
        out.push_back(click);
        return out;
    }
    const Move& m = moves()[static_cast<std::size_t>(move)];
    // Sent even for a push of 0, since "wait" and "jump" have to replace the direction an earlier
    // move set.
    InputEvent axis;
    axis.frame = frame;
    axis.kind = InputEventKind::Axis;
    axis.name = "Horizontal";
    axis.value = m.axis;
    out.push_back(axis);
    if (m.jump) {
        InputEvent press;
        press.frame = frame;
        press.kind = InputEventKind::Button;
        press.name = "Jump";
        press.down = true;
        out.push_back(press);
        // Released one frame later, well inside the shortest move (4 frames), so the next move's
        // press is a new one.
        press.frame = frame + 1;
        press.down = false;
        out.push_back(press);
    }
    return out;
}

// Each step starts where the previous one's frames end. From frame 5, "right" for 10 frames then
// "jump" gives an axis event on 5, then an axis event and a press on 15 and the release on 16.
std::vector<InputEvent> planEvents(const Plan& plan, int64_t firstFrame) {
    std::vector<InputEvent> out;
    int64_t frame = firstFrame;
    for (const Step& s : plan) {
        for (auto& e : moveEvents(s.move, frame, s.click)) out.push_back(std::move(e));
        frame += s.frames;
    }
    return out;
}

int64_t planFrames(const Plan& plan) {
    int64_t n = 0;
    for (const Step& s : plan) n += s.frames;
    return n;
}

int planJumps(const Plan& plan) {
    int n = 0;
    // Dialog steps are negative, so they are ruled out before the table is indexed.
    for (const Step& s : plan)
        if (s.move >= 0 && moves()[static_cast<std::size_t>(s.move)].jump) ++n;
    return n;
}

namespace {
// The result depends on the order of the calls, so values have to be mixed in a fixed sequence for
// equal states to hash alike.
uint64_t mix(uint64_t h, int64_t v) {
    h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
int64_t cell(float v, float size) { return static_cast<int64_t>(std::floor(v / size)); }

// Depth first, an object before its children; an inactive object hides its whole subtree.
const Button* activeButtonUnder(const SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const Button* b = o.getComponent<Button>()) return b;
    for (const SceneObject* child : o.children())
        if (const Button* b = activeButtonUnder(*child)) return b;
    return nullptr;
}
}  // namespace

LevelView::LevelView(Runtime& runtime) : runtime_(runtime) {
    const game::Player* player = game::Player::Instance(runtime);
    for (const auto& o : runtime.scene().objects()) {
        // The player is left out because key() mixes it in separately, in cells of its own.
        if (player && o.get() == &player->object()) continue;
        if (o->getComponent<Rigidbody2D>() || o->getComponent<Collider>()) watched_.emplace_back(o.get());
    }
    // The floor keeps progress() from dividing by zero when the player starts on the goal.
    startDistance_ = std::max(distanceToGoal(), 1e-3f);
}

Outcome LevelView::outcome() const {
    const game::Player* p = game::Player::Instance(runtime_);
    // A missing player or a scene about to be replaced ends the branch as lost, and is tested
    // first because the state below is read through the player.
    if (!p || runtime_.sceneLoadPending()) return Outcome::Lost;
    switch (p->myState) {
        case game::playerState::Winning: return Outcome::Won;
        case game::playerState::Dead: return Outcome::Lost;
        default: return Outcome::Playing;
    }
}

// Falls back to 0 because the search reports a position for lost states too, where the player may
// be gone.
float LevelView::playerX() const {
    const game::Player* p = game::Player::Instance(runtime_);
    return p ? p->transform().position().x : 0.f;
}

float LevelView::playerY() const {
    const game::Player* p = game::Player::Instance(runtime_);
    return p ? p->transform().position().y : 0.f;
}

float LevelView::distanceToGoal() const {
    const game::GameManager* gm = game::GameManager::Instance(runtime_);
    const game::Player* p = game::Player::Instance(runtime_);
    if (!gm || !p || !gm->winLocal) return 0.f;
    const Vec3 d = gm->winLocal->transform().position() - p->transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Starting 20 units away, 5 units left gives 0.75; being farther off than the start clamps to 0.
float LevelView::progress() const { return std::clamp(1.f - distanceToGoal() / startDistance_, 0.f, 1.f); }

bool LevelView::canJump() const {
    const game::Player* p = game::Player::Instance(runtime_);
    return p && p->grounded && p->canJump && p->myState != game::playerState::Dead;
}

bool LevelView::frozen() const { return runtime_.time().timeScale() == 0.f; }

// Skips dialogs that are off, lack a UI or show no active button. The path becomes the click
// event's name, and an empty result makes the search offer the ordinary moves instead.
std::string LevelView::openDialogButton() const {
    for (const game::DialogSystem* d : runtime_.scene().findObjectsOfType<game::DialogSystem>()) {
        if (!d->on || !d->dialogUI) continue;
        if (const Button* b = activeButtonUnder(*d->dialogUI)) return b->object().path();
    }
    return {};
}

// The search drops a state whose key was already reached on the same or an earlier frame, so
// anything left out here is treated as making no difference, and finer cells mean more states to
// expand.
uint64_t LevelView::key() const {
    uint64_t h = 1469598103934665603ull;
    if (const game::Player* p = game::Player::Instance(runtime_)) {
        const Vec3 at = p->transform().position();
        h = mix(h, cell(at.x, 0.25f));
        h = mix(h, cell(at.y, 0.5f));
        if (p->rb) h = mix(h, cell(p->rb->velocity().y, 4.f));
        h = mix(h, (p->grounded ? 1 : 0) | (p->canJump ? 2 : 0));
        h = mix(h, p->ThisMapMoney);
        h = mix(h, p->Health);
    }
    h = mix(h, frozen() ? 1 : 0);
    const PrefsStore& prefs = runtime_.prefs();
    h = mix(h, cell(prefs.getFloat(game::keys::CheckpointX), 0.5f));
    h = mix(h, cell(prefs.getFloat(game::keys::CheckpointY), 0.5f));
    for (const auto& ref : watched_) {
        const SceneObject* o = ref.get();
        if (!o) {
            // A vanished object still takes its turn, with a value distinct from inactive (0) and
            // active (1).
            h = mix(h, -1);
            continue;
        }
        h = mix(h, o->activeInHierarchy() ? 1 : 0);
        // Blocks that carry the player count by where they are; an enemy's walk does not
        // (its being there or not does), or every wait would be a new state and no area
        // of the level would ever be done with.
        const Rigidbody2D* body = o->getComponent<Rigidbody2D>();
        const bool block = o->getComponent<game::FlyingBlock>() || o->getComponent<game::UppingBlock>();
        if (body && block) {
            const Vec2 at = body->position();
            h = mix(h, cell(at.x, 0.5f));
            h = mix(h, cell(at.y, 0.5f));
        }
    }
    for (const game::DialogSystem* d : runtime_.scene().findObjectsOfType<game::DialogSystem>(true))
        h = mix(h, d->currentDiag * 2 + (d->on ? 1 : 0));
    return h;
}

namespace {
// Copies the raw bits so that floats compare exactly, with no rounding into cells.
int64_t bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return static_cast<int64_t>(b);
}
}  // namespace

uint64_t LevelView::fingerprint() const {
    uint64_t h = key();
    // With the frame count mixed in, the same pose on two different frames does not match; a
    // rebuilt state has to arrive on the original's frame.
    h = mix(h, runtime_.time().frameCount());
    h = mix(h, bits(runtime_.time().timeScale()));
    for (const auto& o : runtime_.scene().objects()) {
        h = mix(h, o->activeInHierarchy() ? 1 : 0);
        const Vec3 at = o->transform().position();
        h = mix(h, bits(at.x));
        h = mix(h, bits(at.y));
        h = mix(h, bits(o->transform().rotation()));
        if (const Rigidbody2D* body = o->getComponent<Rigidbody2D>()) {
            const Vec2 v = body->velocity();
            h = mix(h, bits(v.x));
            h = mix(h, bits(v.y));
        }
    }
    if (const game::Player* p = game::Player::Instance(runtime_)) {
        h = mix(h, static_cast<int64_t>(p->myState));
        h = mix(h, (p->grounded ? 1 : 0) | (p->canJump ? 2 : 0));
    }
    return h;
}

std::vector<Checkpoint> LevelView::checkpoints() const {
    std::vector<Checkpoint> out;
    for (const game::CheckPoint* c : runtime_.scene().findObjectsOfType<game::CheckPoint>(true)) {
        const Vec3 at = c->transform().position();
        out.push_back({c->object().name(), at.x, at.y});
    }
    return out;
}

}  // namespace app::solve
