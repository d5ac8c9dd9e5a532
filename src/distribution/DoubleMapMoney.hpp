#pragma once
// DoubleMapMoney: the win panel's advert reward. DoubleMoney adds the money
// collected in this level once more to the balance, once per level: watching a
// second advert does not double again. It then hides the panel's advert button
// and shows the doubled amount.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Text;
}

namespace game {

class DoubleMapMoney : public platform::Component {
public:
    platform::Ref<platform::SceneObject> adButton;  // may be absent
    platform::Ref<platform::Text> moneyLabel;       // may be absent
    bool doubled = false;

    void DoubleMoney();
};

}  // namespace game
