#pragma once
// An account-currency component for the menu tests: counts the refreshes asked of it.
#include "menu/IQuarterSDK.hpp"
#include "platform/scene/Component.hpp"

namespace menufixture {

class CountingQuarterSdk : public platform::Component, public game::IQuarterSDK {
public:
    int refreshes = 0;
    void GetUserData() override { ++refreshes; }
};

}  // namespace menufixture
