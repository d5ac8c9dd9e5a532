#include "menu/MenuNavigation.hpp"

#include "menu/MenuButtonNavigation.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"

#include <cmath>

namespace game {
using namespace platform;

namespace {
// A row none of whose buttons shows (an edition hid them all) is as good as empty: the
// selection would vanish into it, and nothing there can be seen or pressed.
bool showsAButton(const MenuButtonRow& row) {
    for (const auto& b : row)
        if (b && b->object().activeInHierarchy()) return true;
    return false;
}

bool shows(const MenuButtonRow& row, int32_t i) {
    const Button* b = row[static_cast<std::size_t>(i)].get();
    return b && b->object().activeInHierarchy();
}

// The next button along the row that shows, wrapping (`from` itself when only it shows, the plain
// neighbour when none does). An edition that hides some of a row's buttons leaves no invisible stops in it.
int32_t nextShown(const MenuButtonRow& row, int32_t from, int32_t step) {
    const auto n = static_cast<int32_t>(row.size());
    from = (from % n + n) % n;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t i = ((from + step * k) % n + n) % n;
        if (shows(row, i)) return i;
    }
    return ((from + step) % n + n) % n;
}

SceneObject* buttonObject(const MenuButtonRow& row, int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= row.size()) return nullptr;
    const Button* b = row[static_cast<std::size_t>(i)].get();
    return b ? &b->object() : nullptr;
}
}  // namespace

void MenuNavigation::onEnable() { reader_.arm(runtime().input()); }

void MenuNavigation::start() {
    _currentMenuButtons = &middleMenuButtons;
    navigationLayer = NavigationLayer::MIDDLE;
    currentIndex = 0;
    nextMove_ = nextSelectionTime;
    highlightShown_ = false;
}

void MenuNavigation::configurationError(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    Log::errorf("{}: MenuNavigation: {}", object().path(), what);
}

bool MenuNavigation::rowIsNavigable(const MenuButtonRow& row) {
    for (const auto& b : row)
        if (b && !b->object().getComponent<MenuButtonNavigation>()) {
            configurationError(
                fmt::format("the button '{}' has no MenuButtonNavigation; navigation stops", b->object().path()));
            return false;
        }
    return true;
}

void MenuNavigation::update() {
    if (!_currentMenuButtons) start();
    if (middleMenuButtons.empty()) return configurationError("the middle row has no buttons; navigation stops");
    if (!rowIsNavigable(*_currentMenuButtons)) return;

    followHiddenSelection();
    if (pressWentDown()) press();

    const Input& input = runtime().input();
    const double now = unscaledTime ? runtime().time().unscaledTime() : runtime().time().time();
    const float h = reader_.push(input, "Horizontal", inputThreshold);
    if (std::fabs(h) > inputThreshold && moveDue(now) && !_currentMenuButtons->empty()) {
        if (h > 0)
            moveRight();
        else
            moveLeft();
        delayNextMove(now);
    }
    const float v = reader_.push(input, "Vertical", inputThreshold);
    if (std::fabs(v) > inputThreshold && moveDue(now)) {
        moveVertical(v);
        delayNextMove(now);
    }
}

void MenuNavigation::delayNextMove(double now) {
    nextMove_ = now + selectionDelay;
    nextSelectionTime = static_cast<float>(nextMove_);
}

// A frame time summed up frame by frame lands a hair below the delay it should
// reach (30 sixtieths of a second add up to 0.49999...): a microsecond of slack
// keeps a held axis repeating on the frame that reaches the delay, at any rate.
bool MenuNavigation::moveDue(double now) const {
    constexpr double kClockSlack = 1e-6;
    return now + kClockSlack >= nextMove_;
}

bool MenuNavigation::pressWentDown() {
    Input& input = runtime().input();
    // The listed keys name confirm's defaults, so they follow its bindings.
    return reader_.take(input, std::span<const int32_t>(&activateButton, 1), Action::Confirm) ||
           reader_.take(input, keyboardActivateKeys, Action::Confirm);
}

void MenuNavigation::press() {
    // The interactable flag is not consulted: the press reaches the button's callbacks directly.
    // A button that has since been hidden (an advert offered once) cannot be pressed.
    const auto i = static_cast<std::size_t>(currentIndex);
    if (currentIndex < 0 || i >= _currentMenuButtons->size()) return;
    Button* b = (*_currentMenuButtons)[i].get();
    if (b && b->object().activeInHierarchy()) b->click();
}

const char* MenuNavigation::selectedName() const {
    const SceneObject* o = buttonObject(*_currentMenuButtons, currentIndex);
    return o ? o->name().c_str() : "";
}

void MenuNavigation::focusSelected() {
    if (SceneObject* o = buttonObject(*_currentMenuButtons, currentIndex)) runtime().service<UiRouter>().setSelected(o);
}

void MenuNavigation::moveRight() {
    currentIndex = nextShown(*_currentMenuButtons, currentIndex, 1);
    Log::infof("Moveu para direita: {}", selectedName());
    focusSelected();
    showHighlight(currentIndex);
}

void MenuNavigation::moveLeft() {
    currentIndex = nextShown(*_currentMenuButtons, currentIndex, -1);
    Log::infof("Moveu para esquerda: {}", selectedName());
    focusSelected();
    showHighlight(currentIndex);
}

void MenuNavigation::moveVertical(float v) {
    if (v > 0) {
        if (navigationLayer == NavigationLayer::MIDDLE && showsAButton(topMenuButtons)) {
            switchRow(NavigationLayer::TOP, topMenuButtons);
            Log::infof("Moveu para cima: {}", selectedName());
        } else if (navigationLayer == NavigationLayer::BOTTOM) {
            switchRow(NavigationLayer::MIDDLE, middleMenuButtons);
        }
    } else {
        if (navigationLayer == NavigationLayer::MIDDLE && showsAButton(bottomMenuButtons)) {
            switchRow(NavigationLayer::BOTTOM, bottomMenuButtons);
            Log::infof("Moveu para baixo: {}", selectedName());
        } else if (navigationLayer == NavigationLayer::TOP) {
            switchRow(NavigationLayer::MIDDLE, middleMenuButtons);
        }
    }
    // Also when nothing switched: the row's highlight shows again.
    if (rowIsNavigable(*_currentMenuButtons)) showHighlight(currentIndex);
}

void MenuNavigation::switchRow(NavigationLayer layer, MenuButtonRow& row) {
    navigationLayer = layer;
    for (const auto& b : *_currentMenuButtons)
        if (b)
            if (auto* nav = b->object().getComponent<MenuButtonNavigation>()) nav->UnselectedFeel();
    _currentMenuButtons = &row;
    // The row's first button that shows (the first one when none does).
    currentIndex = row.empty() ? 0 : nextShown(row, static_cast<int32_t>(row.size()) - 1, 1);
}

// A shown selection whose button hides (a switch swapped for its twin at the same place) moves to
// the nearest button of the row that shows, the later one on a tie, so the twin takes it over.
void MenuNavigation::followHiddenSelection() {
    const MenuButtonRow& row = *_currentMenuButtons;
    const auto n = static_cast<int32_t>(row.size());
    if (!highlightShown_ || currentIndex < 0 || currentIndex >= n || shows(row, currentIndex)) return;
    for (int32_t d = 1; d < n; ++d)
        for (const int32_t i : {currentIndex + d, currentIndex - d})
            if (i >= 0 && i < n && shows(row, i)) {
                currentIndex = i;
                focusSelected();
                showHighlight(i);
                return;
            }
}

void MenuNavigation::showHighlight(int32_t k) {
    highlightShown_ = true;
    const MenuButtonRow& row = *_currentMenuButtons;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Button* b = row[i].get();
        auto* nav = b ? b->object().getComponent<MenuButtonNavigation>() : nullptr;
        if (!nav) continue;
        if (static_cast<int32_t>(i) == k)
            nav->SelectedFeel();
        else
            nav->UnselectedFeel();
    }
}

}  // namespace game

PLATFORM_REGISTER(MenuNavigation) {
    using game::MenuNavigation;
    using game::NavigationLayer;
    r.enumeration<NavigationLayer>("NavigationLayer", {"TOP", "MIDDLE", "BOTTOM"});
    r.component<MenuNavigation>("MenuNavigation")
        .field("inputThreshold", &MenuNavigation::inputThreshold)
        .field("nextSelectionTime", &MenuNavigation::nextSelectionTime)
        .field("selectionDelay", &MenuNavigation::selectionDelay)
        .field("activateButton", &MenuNavigation::activateButton)
        .field("keyboardActivateKeys", &MenuNavigation::keyboardActivateKeys)
        .field("unscaledTime", &MenuNavigation::unscaledTime)
        .required("middleMenuButtons", &MenuNavigation::middleMenuButtons)
        .field("topMenuButtons", &MenuNavigation::topMenuButtons)
        .field("bottomMenuButtons", &MenuNavigation::bottomMenuButtons)
        .field("navigationLayer", &MenuNavigation::navigationLayer)
        .field("currentIndex", &MenuNavigation::currentIndex);
}
