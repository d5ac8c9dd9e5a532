/*
 * Pays the level's collected money into the balance a second time and puts twice that amount on
 * the label.
 */
#include "distribution/DoubleMapMoney.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/ui/Text.hpp"
#include "player/Player.hpp"
#include "player/SaturatingInt.hpp"

#include <string>

namespace game {
using namespace platform;

void DoubleMapMoney::DoubleMoney() {
    Player* player = Player::Instance(runtime());
    if (doubled || !player) return;
    // Set before paying, so a repeated call stops at the check above. A call that finds no player
    // leaves it false, and a later one can still pay.
    doubled = true;
    // As loading money: the balance grows, the level's own count does not.
    player->AddMoney(player->ThisMapMoney, true);
    // ThisMapMoney did not change above, so it is added to itself here: 120 collected shows as
    // 240.
    if (moneyLabel) moneyLabel->setText(std::to_string(saturatingAdd(player->ThisMapMoney, player->ThisMapMoney)));
    if (adButton) adButton->setActive(false);
}

}  // namespace game

PLATFORM_REGISTER(DoubleMapMoney) {
    using game::DoubleMapMoney;
    r.component<DoubleMapMoney>("DoubleMapMoney")
        .field("adButton", &DoubleMapMoney::adButton)
        .field("moneyLabel", &DoubleMapMoney::moneyLabel)
        .field("doubled", &DoubleMapMoney::doubled)
        .method("DoubleMoney", &DoubleMapMoney::DoubleMoney);
}
