// Controller and keyboard navigation of a menu screen: moves spaced by the
// selection delay, wraps within a row, rows entered at their first button, the
// press key clicking whatever is selected, and a frozen game taking one move.
#include "menu/MenuTestSupport.hpp"
#include "support/TestWorld.hpp"

#include "menu/MenuNavigation.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

using game::MenuNavigation;
using game::NavigationLayer;
using menutest::KeyTap;
using menutest::rowsScene;
using platform::KeyCode;
using testsupport::TestWorld;

namespace {

// Drives a MenuNavigation component inside a TestWorld, with an invented scene of up to three
// button rows, and checks where the selection goes. A test builds one Menu, sets axes or taps a
// key, steps frames, then reads the index, layer, highlights and click counts. Axis values stay
// held until the next call to axes, so one call can cause several moves over later steps. The
// world keeps a pointer to the keys member, so a Menu has to stay where it was built. Changes to
// buttons, delay or time scale must come before the step that is meant to see them.
struct Menu {
    TestWorld world;
    KeyTap keys;
    MenuNavigation* nav = nullptr;

    explicit Menu(const std::string& scene) {
        world.runtime().addInputSource(&keys);
        // EXPECT is used because a gtest ASSERT cannot return out of a constructor. The emptiness
        // check keeps front() from being called when a load fails without leaving an error text.
        const bool loaded = world.load(scene);
        EXPECT_TRUE(loaded) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
        nav = world.component<MenuNavigation>("Canvas/Nav");
    }
    // Looks at the Highlight child's own active flag, not at whether its parents show. A button
    // that is missing or has no such child counts as not highlighted.
    bool highlighted(const std::string& button) const {
        auto* h = world.find("Canvas/" + button + "/Highlight");
        return h && h->activeSelf();
    }
    // The highlighted buttons of all rows, "Middle/M2 " and so on.
    std::string highlights() const {
        // Rows are joined in a fixed order and each name ends in a space, so comparing with one
        // exact string proves both that the expected button is lit and that no other is.
        std::string out;
        for (const char* row : {"Top", "Middle", "Bottom"})
            if (auto* r = world.find(std::string("Canvas/") + row))
                for (auto* b : r->children())
                    if (highlighted(std::string(row) + "/" + b->name()))
                        out += std::string(row) + "/" + b->name() + " ";
        return out;
    }
    void axes(float h, float v) {
        world.input().setAxis("Horizontal", h);
        world.input().setAxis("Vertical", v);
    }
    // The count runs from the start of the world, so a test that presses twice compares totals: an
    // unchanged 1 means that the second press did nothing.
    int clicks(const std::string& button) const { return world.hookCount("Canvas/" + button + "/onClick"); }
};

}  // namespace

TEST(MenuNavigation, StartsOnTheMiddleRowsFirstButtonWithNoHighlightAndNoFocus) {
    Menu m(rowsScene(2, 3, 2));
    m.world.step();
    ASSERT_NE(m.nav, nullptr);
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::MIDDLE);
    EXPECT_EQ(m.nav->currentIndex, 0);
    EXPECT_EQ(m.highlights(), "");
    EXPECT_EQ(m.world.runtime().service<platform::UiRouter>().selected(), nullptr);
}

TEST(MenuNavigation, AHeldAxisMovesOnTheFirstFrameThenOnTheFirstFrameAtOrAfterTheDelay) {
    struct Case {
        const char* what;
        double dt;
        std::vector<int> moveFrames;  // frames (from 0) on which the selection moves
    };
    // The second case shows that each delay starts at the frame that really moved. The move due at
    // 0.5 s happens at 0.6 s, so the next is due at 1.1 s and lands on frame 6 (1.2 s). Counting
    // from 0.5 s instead would make it due at 1.0 s, which is frame 5.
    const Case cases[] = {
        {"frames of 0.125 s: a frame lands exactly on 0.5 s and moves", 0.125, {0, 4, 8}},
        {"frames of 0.2 s: 0.4 s is too early, 0.6 s is the first frame after the delay", 0.2, {0, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m(rowsScene(0, 12, 0));
        m.axes(0.9f, 0);
        std::vector<int> moves;
        // Read before the first step, so that a move made on frame 0 is seen as a change.
        int last = m.nav->currentIndex;
        for (int frame = 0; frame < 9; ++frame) {
            m.world.step(1, c.dt);
            if (m.nav->currentIndex != last) moves.push_back(frame);
            last = m.nav->currentIndex;
        }
        EXPECT_EQ(moves, c.moveFrames);
    }
}

// Frame times summed frame by frame fall a hair short of the delay (thirty
// sixtieths make 0.4999...); the repeat still lands on the frame that reaches it.
TEST(MenuNavigation, AHeldAxisRepeatsEveryHalfSecondToTheFrameAtThirtySixtyAndOneHundredFortyFourFramesASecond) {
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        // Seven moves in a row of twelve stay clear of the wrap.
        Menu m(rowsScene(0, 12, 0));
        m.axes(0.9f, 0);
        std::vector<int> moves;
        int last = m.nav->currentIndex;
        // The bound is inclusive because the last expected move falls exactly on the three-second
        // frame: at 60 frames a second that is frame 180, or 6 * 30.
        for (int frame = 0; frame <= 3 * fps; ++frame) {
            m.world.step(1, 1.0 / fps);
            if (m.nav->currentIndex != last) moves.push_back(frame);
            last = m.nav->currentIndex;
        }
        // Exact only for even rates: 30, 60 and 144 give 15, 30 and 72 frames. An odd rate would
        // lose half a frame here and the expected list would drift.
        const int half = fps / 2;
        EXPECT_EQ(moves, (std::vector<int>{0, half, 2 * half, 3 * half, 4 * half, 5 * half, 6 * half}));
    }
}

TEST(MenuNavigation, AnAxisCountsOnlyWhenStrictlyBeyondTheThreshold) {
    struct Case {
        float h, v;
        int index;
        NavigationLayer layer;
    };
    // Both neighbouring rows have buttons, so a vertical value past the threshold has somewhere to
    // go. Going left from index 0 in the row of four wraps, which is why -0.51 gives 3 while
    // exactly -0.5 leaves 0.
    const Case cases[] = {
        {0.5f, 0, 0, NavigationLayer::MIDDLE},  {-0.5f, 0, 0, NavigationLayer::MIDDLE},
        {0.51f, 0, 1, NavigationLayer::MIDDLE}, {-0.51f, 0, 3, NavigationLayer::MIDDLE},
        {0, 0.5f, 0, NavigationLayer::MIDDLE},  {0, -0.5f, 0, NavigationLayer::MIDDLE},
        {0, 0.51f, 0, NavigationLayer::TOP},    {0, -0.51f, 0, NavigationLayer::BOTTOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        Menu m(rowsScene(2, 4, 2));
        m.axes(c.h, c.v);
        m.world.step();
        EXPECT_EQ(m.nav->currentIndex, c.index);
        EXPECT_EQ(m.nav->navigationLayer, c.layer);
    }
}

TEST(MenuNavigation, RightFromTheLastOfFourWrapsToTheFirstAndLeftFromTheFirstToTheLast) {
    Menu m(rowsScene(0, 4, 0));
    // With no delay every step under a held axis is a move, so one step per direction is enough.
    // The log, the highlight and the router's selected object are checked after each wrap because
    // all three have to follow the index.
    m.nav->selectionDelay = 0;
    m.axes(-1, 0);
    m.world.step();
    EXPECT_EQ(m.nav->currentIndex, 3);
    EXPECT_TRUE(m.world.logged("Moveu para esquerda: M3"));
    EXPECT_EQ(m.highlights(), "Middle/M3 ");
    EXPECT_EQ(m.world.runtime().service<platform::UiRouter>().selected(), m.world.find("Canvas/Middle/M3"));
    m.axes(1, 0);
    m.world.step();
    EXPECT_EQ(m.nav->currentIndex, 0);
    EXPECT_TRUE(m.world.logged("Moveu para direita: M0"));
    EXPECT_EQ(m.highlights(), "Middle/M0 ");
    EXPECT_EQ(m.world.runtime().service<platform::UiRouter>().selected(), m.world.find("Canvas/Middle/M0"));
}

TEST(MenuNavigation, UpIntoAnEmptyTopRowStaysAndShowsTheMiddleHighlightAgainAndRestartsTheDelay) {
    Menu m(rowsScene(0, 3, 2));
    m.axes(1, 0);
    m.world.step(1, 0.125);  // to M1
    m.axes(0, 0);
    m.world.step(4, 0.125);  // the delay is over
    // Switched off by hand so that finding it lit again can only come from the refused move. The
    // log is cleared for a like reason: the earlier move to M1 has already written a line.
    m.world.find("Canvas/Middle/M1/Highlight")->setActive(false);
    m.world.clearLog();
    m.axes(0, 1);
    m.world.step(1, 0.125);
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::MIDDLE);
    EXPECT_EQ(m.nav->currentIndex, 1);
    EXPECT_EQ(m.highlights(), "Middle/M1 ");
    EXPECT_FALSE(m.world.logged("Moveu"));
    // A refused move costs a full delay too: the next one is due half a second after this frame,
    // just as if the selection had moved.
    EXPECT_FLOAT_EQ(m.nav->nextSelectionTime, static_cast<float>(m.world.time().time() + 0.5));
}

// An edition that hides a panel hides its buttons: a row none of whose buttons shows is
// passed over like an empty one, in both directions; one shown button makes it a row again.
TEST(MenuNavigation, ARowWhoseButtonsAreAllHiddenIsNotEntered) {
    struct Case {
        const char* row;
        float vertical;
        std::vector<const char*> hidden;
        NavigationLayer expected;
    };
    // The pairs differ by what is left showing: with T0 and T1 hidden the top row is refused, with
    // T0 alone hidden T1 is enough to let the selection in.
    for (const Case& c :
         {Case{"Top", 1.f, {"T0", "T1"}, NavigationLayer::MIDDLE}, Case{"Top", 1.f, {"T0"}, NavigationLayer::TOP},
          Case{"Bottom", -1.f, {"B0", "B1"}, NavigationLayer::MIDDLE},
          Case{"Bottom", -1.f, {}, NavigationLayer::BOTTOM}}) {
        SCOPED_TRACE(std::string(c.row) + " hiding " + std::to_string(c.hidden.size()));
        Menu m(rowsScene(2, 3, 2));
        for (const char* b : c.hidden) m.world.find(std::string("Canvas/") + c.row + "/" + b)->setActive(false);
        // Lets the navigation run a frame with the buttons already hidden and no axis held, then
        // drops what was logged, so the check below sees only the vertical move.
        m.world.step();
        m.world.clearLog();
        m.axes(0, c.vertical);
        m.world.step();
        EXPECT_EQ(m.nav->navigationLayer, c.expected);
        EXPECT_EQ(m.world.logged("Moveu"), c.expected != NavigationLayer::MIDDLE);
        // A refused entry still lights the button the selection stays on, although no highlight
        // was showing before the axis was held.
        if (c.expected == NavigationLayer::MIDDLE) {
            EXPECT_EQ(m.highlights(), "Middle/M0 ");
        }
    }
}

TEST(MenuNavigation, MovesAlongARowPassOverItsHiddenButtons) {
    // An edition hides some buttons of a row: the selection never stops on one of them,
    // neither when moving along the row nor when entering it.
    struct Case {
        const char* name;
        std::vector<const char*> hidden;  // of the bottom row B0..B3
        float horizontal;                 // held for the moves after entering
        std::vector<int32_t> visits;      // the index on entering, then after each move
    };
    // In the leftwards case B0 and B2 are hidden: entering lands on 1, left skips 0 and wraps to
    // 3, and left again skips 2 and returns to 1. With only B2 showing, the search goes right
    // round the row and ends on 2 again, so it must stop even when there is no other button.
    for (const Case& c :
         {Case{"none hidden", {}, 1.f, {0, 1, 2, 3, 0}}, Case{"first hidden", {"B0"}, 1.f, {1, 2, 3, 1}},
          Case{"two in the middle", {"B1", "B2"}, 1.f, {0, 3, 0}}, Case{"leftwards", {"B0", "B2"}, -1.f, {1, 3, 1}},
          Case{"only one shows", {"B0", "B1", "B3"}, 1.f, {2, 2}}}) {
        SCOPED_TRACE(c.name);
        Menu m(rowsScene(0, 1, 4));
        m.nav->selectionDelay = 0;
        for (const char* b : c.hidden) m.world.find(std::string("Canvas/Bottom/") + b)->setActive(false);
        m.axes(0, -1);
        m.world.step();
        ASSERT_EQ(m.nav->navigationLayer, NavigationLayer::BOTTOM);
        std::vector<int32_t> seen{m.nav->currentIndex};
        m.axes(c.horizontal, 0);
        // Starts at 1 because the first expected index belongs to the entry made above, not to a
        // horizontal move.
        for (std::size_t k = 1; k < c.visits.size(); ++k) {
            m.world.step();
            seen.push_back(m.nav->currentIndex);
        }
        EXPECT_EQ(seen, c.visits);
        EXPECT_EQ(m.highlights(), "Bottom/B" + std::to_string(seen.back()) + " ");
    }
}

TEST(MenuNavigation, ASelectedSwitchThatHidesHandsTheSelectionToItsTwin) {
    // M2 and M3 are a switch and its twin at one place (sound on, sound off): pressing one hides
    // it and shows the other, and the selection goes with it both ways, not back to the start.
    Menu m(rowsScene(0, 4, 0));
    m.nav->selectionDelay = 0;
    // The twin has to be hidden before moving, so that the pair starts with one button showing and
    // two moves to the right end on M2.
    m.world.find("Canvas/Middle/M3")->setActive(false);
    m.axes(1, 0);
    m.world.step(2);  // M2
    // With the axes at rest, a later change of index can only come from the swap.
    m.axes(0, 0);
    ASSERT_EQ(m.nav->currentIndex, 2);
    struct Swap {
        const char* hide;
        const char* show;
        int32_t selected;
    };
    // Both halves of a swap are done before the step, so the navigation never runs a frame with
    // neither twin showing. The middle entry tests going back to the lower index, and the last
    // leaves M3 showing for the key press below.
    for (const Swap& s : {Swap{"M2", "M3", 3}, Swap{"M3", "M2", 2}, Swap{"M2", "M3", 3}}) {
        SCOPED_TRACE(std::string(s.hide) + " -> " + s.show);
        m.world.find(std::string("Canvas/Middle/") + s.hide)->setActive(false);
        m.world.find(std::string("Canvas/Middle/") + s.show)->setActive(true);
        m.world.step();
        EXPECT_EQ(m.nav->currentIndex, s.selected);
        EXPECT_EQ(m.highlights(), "Middle/M" + std::to_string(s.selected) + " ");
    }
    m.keys.tap(KeyCode::kReturn);
    m.world.step(3);
    EXPECT_EQ(m.clicks("Middle/M3"), 1) << "the press reaches the twin that shows";
}

TEST(MenuNavigation, AHiddenFirstButtonDoesNotMoveTheSelectionBeforeAnyMove) {
    Menu m(rowsScene(0, 3, 0));
    // Unlike the switch and its twin, no move has been made here. The index therefore stays on the
    // hidden button instead of passing to M1, and nothing lights up.
    m.world.find("Canvas/Middle/M0")->setActive(false);
    m.world.step(3);
    EXPECT_EQ(m.nav->currentIndex, 0);
    EXPECT_EQ(m.highlights(), "") << "a panel opens with no highlight until the player moves";
}

TEST(MenuNavigation, EnteringARowLandsOnItsFirstButtonAndLeavingClearsTheRowLeft) {
    Menu m(rowsScene(2, 3, 3));
    m.nav->selectionDelay = 0;
    m.axes(1, 0);
    m.world.step(2);  // M2
    ASSERT_EQ(m.nav->currentIndex, 2);
    // Leaves from index 2 on purpose: landing on B0 rather than B2 shows that the column is not
    // carried over between rows.
    m.axes(0, -1);
    m.world.step();
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::BOTTOM);
    EXPECT_EQ(m.nav->currentIndex, 0);
    EXPECT_TRUE(m.world.logged("Moveu para baixo: B0"));
    EXPECT_EQ(m.highlights(), "Bottom/B0 ");
    m.axes(1, 0);
    m.world.step();  // B1
    m.world.clearLog();
    // The middle row was left at index 2 and is entered again at 0, so a row does not remember its
    // old position either.
    m.axes(0, 1);
    m.world.step();
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::MIDDLE);
    EXPECT_EQ(m.nav->currentIndex, 0);
    EXPECT_FALSE(m.world.logged("Moveu"));  // back to the middle row says nothing
    EXPECT_EQ(m.highlights(), "Middle/M0 ");
    m.world.step();  // still held up: into the top row
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::TOP);
    EXPECT_TRUE(m.world.logged("Moveu para cima: T0"));
    m.world.step();  // from the top there is nothing further up
    EXPECT_EQ(m.nav->navigationLayer, NavigationLayer::TOP);
    EXPECT_EQ(m.highlights(), "Top/T0 ");
}

TEST(MenuNavigation, AFrozenGameTakesOneMoveAndNoMoreUntilTimeRunsAgain) {
    Menu m(rowsScene(0, 6, 0));
    // The first move needs no wait, but the next is due at a game time that never comes while the
    // scale is 0, however many frames pass. After the scale returns to 1, 0.51 s is just past one
    // delay and gives exactly one more move.
    m.world.time().setTimeScale(0);
    m.axes(1, 0);
    m.world.step(120);
    EXPECT_EQ(m.nav->currentIndex, 1);
    m.world.time().setTimeScale(1);
    m.world.stepSeconds(0.51);
    EXPECT_EQ(m.nav->currentIndex, 2);
}

TEST(MenuNavigation, APanelCountingRealTimeKeepsMovingWhileTheGameIsFrozen) {
    // The extra text is a piece of JSON that begins with its own comma, so it can follow the
    // fields already there.
    Menu m(rowsScene(0, 6, 0, R"(, "unscaledTime": true)"));
    m.world.time().setTimeScale(0);
    m.axes(1, 0);
    m.world.step(1, 0.125);
    // Four frames of 0.125 s make up the half second since the first move, counted in real time
    // because scaled time stands still.
    m.world.step(4, 0.125);
    EXPECT_EQ(m.nav->currentIndex, 2);
}

TEST(MenuNavigation, ThePressKeysClickTheSelectedButtonEvenWhenItIsNotInteractable) {
    struct Case {
        const char* what;
        int key;
        int clicks;
    };
    const Case cases[] = {
        {"controller button 0", KeyCode::kJoystickButton0, 1},
        {"Return", KeyCode::kReturn, 1},
        {"Space", KeyCode::kSpace, 1},
        {"another key", KeyCode::kX, 0},
        {"controller button 1", KeyCode::joystickButton(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m(rowsScene(0, 2, 0));
        // The navigation's press goes through although the button is marked as not interactable;
        // the expected single click depends on that.
        m.world.component<platform::Button>("Canvas/Middle/M0")->setInteractable(false);
        m.world.step();
        m.keys.tap(c.key);
        m.world.step(3);
        EXPECT_EQ(m.clicks("Middle/M0"), c.clicks);
        EXPECT_EQ(m.clicks("Middle/M1"), 0);
    }
}

// A key held for two seconds is still one press.
TEST(MenuNavigation, OnePressIsOneClickHoweverLongItIsHeld) {
    // Reports the key as down at every poll and never releases it, so a navigation that clicked on
    // the key's state rather than on its going down would click on every frame.
    struct HoldKey : platform::InputSource {
        int code = 0;
        void poll(platform::Input& input, int64_t) override { input.setKey(code, true); }
    };
    for (const int key : {KeyCode::kReturn, KeyCode::kSpace, KeyCode::kJoystickButton0}) {
        SCOPED_TRACE(key);
        Menu m(rowsScene(0, 2, 0));
        m.world.step();
        HoldKey hold;
        hold.code = key;
        m.world.runtime().addInputSource(&hold);
        m.world.step(120);
        EXPECT_EQ(m.clicks("Middle/M0"), 1);
        // The source is a local declared after the menu and so is destroyed before it. Without
        // this call the runtime would be left with a pointer to a dead object.
        m.world.runtime().removeInputSource(&hold);
    }
}

TEST(MenuNavigation, APressOnASelectedButtonThatHasSinceBeenHiddenDoesNothing) {
    // An advert offered once hides its button after the reward; Return must not press it again.
    Menu m(rowsScene(0, 2, 0));
    m.world.step();
    m.keys.tap(KeyCode::kReturn);
    m.world.step(3);
    // Proves that the button did work while it showed, so the unchanged count at the end is due to
    // the hiding. M1 still shows, but must not receive the press in its place.
    ASSERT_EQ(m.clicks("Middle/M0"), 1);
    m.world.find("Canvas/Middle/M0")->setActive(false);
    m.keys.tap(KeyCode::kReturn);
    m.world.step(3);
    EXPECT_EQ(m.clicks("Middle/M0"), 1);
    EXPECT_EQ(m.clicks("Middle/M1"), 0);
}

TEST(MenuNavigation, APressOnAMissingEntryDoesNothing) {
    Menu m(rowsScene(0, 2, 0));
    m.world.step();
    // The index is set directly, without a move, and its button is then destroyed, so the
    // selection points at an entry with nothing behind it.
    m.nav->currentIndex = 1;
    m.world.scene().destroy(*m.world.find("Canvas/Middle/M1"));
    m.world.step();
    m.keys.tap(KeyCode::kReturn);
    m.world.step(2);
    EXPECT_EQ(m.clicks("Middle/M0"), 0);
    EXPECT_TRUE(m.world.errorLines().empty());
}

TEST(MenuNavigation, ABrokenRowIsOneErrorLineAndNoNavigation) {
    struct Case {
        const char* what;
        void (*breakIt)(MenuNavigation&, TestWorld&);
        const char* error;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // In the second case entry 0 is still a good button, yet it must not be clicked either: one
    // bad entry stops the whole navigation.
    const Case cases[] = {
        {"an empty middle row", [](MenuNavigation& n, TestWorld&) { n.middleMenuButtons.clear(); },
         "Canvas/Nav: MenuNavigation: the middle row has no buttons"},
        {"a button without MenuButtonNavigation",
         [](MenuNavigation& n, TestWorld& w) {
             n.middleMenuButtons[1].reset(w.component<platform::Button>("Canvas/Plain"));
         },
         "the button 'Canvas/Plain' has no MenuButtonNavigation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m(rowsScene(0, 2, 0));
        auto& plain = m.world.scene().createObject("Plain", m.world.find("Canvas"));
        plain.addComponent<platform::Button>();
        // Done before the first step, so the navigation never runs a frame with a good row. The
        // plain button has to exist by then, because the second case looks it up.
        c.breakIt(*m.nav, m.world);
        m.axes(1, 0);
        m.keys.tap(KeyCode::kReturn);
        // Thirty frames with an axis held and a key tapped give many chances to complain again, so
        // a single error line shows that the fault is reported once and not per frame.
        m.world.step(30);
        ASSERT_EQ(m.world.errorLines().size(), 1u);
        EXPECT_NE(m.world.errorLines().front().find(c.error), std::string::npos) << m.world.errorLines().front();
        EXPECT_EQ(m.nav->currentIndex, 0);
        EXPECT_EQ(m.clicks("Middle/M0"), 0);
    }
}
