#pragma once
// What the menu needs of the account-currency component on its sdkApp object:
// a refresh of the signed-in user's data after every money-label update.
namespace game {

class IQuarterSDK {
public:
    virtual ~IQuarterSDK() = default;
    virtual void GetUserData() = 0;
};

}  // namespace game
