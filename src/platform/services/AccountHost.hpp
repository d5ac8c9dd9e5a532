#pragma once
// The run's one account service, if it has one; lives with the runtime.
#include "platform/runtime/RuntimeService.hpp"
#include "platform/services/AccountService.hpp"

#include <memory>

namespace platform {

class AccountHost : public RuntimeService {
public:
    explicit AccountHost(Runtime& /*runtime*/) {}

    void install(std::unique_ptr<AccountService> service) { service_ = std::move(service); }
    AccountService* service() const { return service_.get(); }

    void afterInput(Runtime& runtime) override {
        if (service_) service_->update(runtime);
    }

    // The run's account service, or null.
    static AccountService* find(const Runtime& runtime);

private:
    std::unique_ptr<AccountService> service_;
};

}  // namespace platform
