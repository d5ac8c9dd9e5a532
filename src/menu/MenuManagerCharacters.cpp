// MenuManager's character selection and shop: the arrows, the play and buy
// buttons, purchase, choice and the restore of purchases.
#include "core/PrefsKeys.hpp"
#include "menu/MenuManager.hpp"
#include "menu/charactersmenu.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/SaturatingInt.hpp"
#include "ui/UIMisc.hpp"

#include <string>

namespace game {
using namespace platform;

namespace {

// The first text label below the object (its children first, then theirs), inactive ones included.
Text* firstChildText(const SceneObject& o) {
    for (SceneObject* child : o.children())
        if (Text* t = child->getComponent<Text>()) return t;
    // Goes down the first child's whole subtree before looking below the second child, so a deep
    // label under the first wins over a shallower one under the second. A label on the starting
    // object itself is not considered.
    for (SceneObject* child : o.children())
        if (Text* t = firstChildText(*child)) return t;
    return nullptr;
}

}  // namespace

// Only the presence of the key counts, not its value, so taking a character away means deleting
// the key.
bool MenuManager::owned(int index) const { return runtime().prefs().hasKey(keys::character(index)); }

void MenuManager::grantStartingCharacters() {
    PrefsStore& prefs = runtime().prefs();
    // Ch1 alone decides: Ch10 is another key.
    if (prefs.hasKey(keys::character(1))) return;
    // Writes Ch0, Ch1 and Ch2 together, and since Ch1 is then present, later starts return above.
    for (int i = 0; i < 3; ++i) prefs.setInt(keys::character(i), keys::kFlagValue);
}

UIMisc* MenuManager::buttonMisc(const Ref<Button>& button, std::string_view fieldName) const {
    if (!button) {
        Log::errorf("MenuManager: {} is not set", fieldName);
        return nullptr;
    }
    UIMisc* misc = button->object().getComponent<UIMisc>();
    if (!misc) Log::errorf("MenuManager: {} \"{}\" carries no UIMisc", fieldName, button->object().path());
    return misc;
}

// Works through the UIMisc hooks, so what showing or hiding looks like is up to the scene data. A
// button that is unset or has no UIMisc costs an error line and is otherwise skipped.
void MenuManager::showButton(const Ref<Button>& button, std::string_view fieldName, bool show) const {
    if (UIMisc* misc = buttonMisc(button, fieldName)) show ? misc->Enable.invoke() : misc->Disable.invoke();
}

// Returns null after one error line in either case: entry reports an index outside the list, and
// the check here reports a slot that is not set.
charactersmenu* MenuManager::currentPanel(std::string_view operation) {
    const Ref<charactersmenu>* panel = entry(characters, "characters", currentCharacter);
    if (!panel) return nullptr;
    if (!*panel) {
        Log::errorf("MenuManager: {}: characters entry {} is not set", operation, currentCharacter);
        return nullptr;
    }
    return panel->get();
}

// Hides both buttons before showing one, so the result does not depend on which was up for the
// previous character.
void MenuManager::verifyCharacter() {
    showButton(playButton, "playButton", false);
    showButton(buyButton, "buyButton", false);
    if (owned(currentCharacter)) {
        showButton(playButton, "playButton", true);
        return;
    }
    showButton(buyButton, "buyButton", true);
    const int32_t* price = entry(characterPrices, "characterPrices", currentCharacter);
    // The button is tested again because showButton only logs an unset reference and carries on.
    if (!price || !buyButton) return;
    Text* label = firstChildText(buyButton->object());
    if (!label) {
        Log::errorf("MenuManager: buyButton \"{}\" has no text label for the price", buyButton->object().path());
        return;
    }
    label->setText("$" + std::to_string(*price));
}

void MenuManager::setCharacter(int n) {
    if (characters.empty()) {
        Log::error("MenuManager: characters is empty; there is nothing to select");
        return;
    }
    // The wrap does not carry the excess: past either end is the other end.
    const int64_t last = static_cast<int64_t>(characters.size()) - 1;
    // With five characters, going 3 forward from index 3 gives 6, past the last index 4, and lands
    // on 0; going 3 back from index 1 gives -2 and lands on 4. The sum is taken in 64 bits, so a
    // large n cannot overflow it.
    const int64_t next = int64_t{currentCharacter} + n;
    currentCharacter = static_cast<int32_t>(next > last ? 0 : next < 0 ? last : next);
    // Only panels that are showing get TurnOff, so characters already hidden do not play their
    // closing hook again.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        charactersmenu* panel = characters[i].get();
        if (!panel) continue;
        if (i == static_cast<std::size_t>(currentCharacter))
            panel->object().setActive(true);
        else if (panel->object().activeInHierarchy())
            panel->TurnOff.invoke();
    }
    verifyCharacter();
}

// The panel shows at once and its button follows after kEnterDelay, through waitEnter.
void MenuManager::EnterCharacterSelect() {
    charactersmenu* panel = currentPanel("EnterCharacterSelect");
    if (!panel) return;
    panel->object().setActive(true);
    startRoutine(waitEnter());
}

TimedRoutine MenuManager::waitEnter() {
    co_await WaitSeconds{kEnterDelay};
    // Ownership is read after the wait, so the button fits the character current at that moment,
    // even if the selection moved in between.
    if (owned(currentCharacter))
        showButton(playButton, "playButton", true);
    else
        showButton(buyButton, "buyButton", true);
}

// Hides just the button that fits the ownership, the counterpart of waitEnter. currentCharacter is
// kept, so entering again shows the same character.
void MenuManager::QuitCharacterSelect() {
    charactersmenu* panel = currentPanel("QuitCharacterSelect");
    if (!panel) return;
    panel->TurnOff.invoke();
    if (owned(currentCharacter))
        showButton(playButton, "playButton", false);
    else
        showButton(buyButton, "buyButton", false);
}

void MenuManager::BuyCharacterButton() {
    // The buy button stays up until the designer's hooks take it away; a second press
    // on a character already bought must not take the price again.
    if (owned(currentCharacter)) return;
    const int32_t* price = entry(characterPrices, "characterPrices", currentCharacter);
    if (!price) return;
    PrefsStore& prefs = runtime().prefs();
    const int32_t money = prefs.getInt(keys::Money);
    // A balance equal to the price is enough: at price 500, 499 is refused and 500 buys, leaving
    // 0.
    if (money < *price) {
        cantBuyCharacter.invoke();
        return;
    }
    prefs.setInt(keys::Money, saturatingSub(money, *price));
    attMoneyTxt();
    // Written before the panel is looked up, so an unset panel costs the hooks but not the
    // character that was paid for.
    prefs.setInt(keys::character(currentCharacter), keys::kFlagValue);
    charactersmenu* panel = currentPanel("BuyCharacterButton");
    if (!panel) return;
    panel->GetBought.invoke();
    buyCharacter.invoke();
}

// Ignores a character that is not owned. The choice is saved before the panel is needed, so an
// unset panel keeps the choice but leaves the current screen up.
void MenuManager::PlayButton() {
    if (!owned(currentCharacter)) return;
    runtime().prefs().setInt(keys::CurrentPlayer, currentCharacter);
    charactersmenu* panel = currentPanel("PlayButton");
    if (!panel) return;
    panel->GetSelectedn.invoke();
    setMenu(currentMenu);
}

void MenuManager::RestorePurchase() {
    PrefsStore& prefs = runtime().prefs();
    // Starts at 3 because 0, 1 and 2 are the starting characters, which stay owned. With six
    // characters, the keys for 3, 4 and 5 are deleted.
    for (std::size_t i = 3; i < characters.size(); ++i) prefs.deleteKey(keys::character(static_cast<int>(i)));
    prefs.deleteKey(keys::CurrentPlayer);
}

}  // namespace game
