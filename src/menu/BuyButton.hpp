#pragma once
// A currency-exchange button: its reactions move price x convertionRatio into or
// out of the balance when a transfer succeeds, and log a failed one. Nothing in
// the game requests a transfer yet; a storefront service would call these.
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string>

namespace game {

enum class TType { Withdraw = 0, Deposit = 1, BuyQ = 2 };

class BuyButton : public platform::Component {
public:
    std::string transationName;  // for the designer only
    TType myType = TType::Withdraw;
    int32_t price = 0;
    int32_t convertionRatio = 10;

    void ButtonTapped() {}
    void OnTransferSuccessful();
    void OnTransferFailed(const std::string& error);
};

}  // namespace game
