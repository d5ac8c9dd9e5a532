#pragma once
// Services of one owner (a scene or the runtime), created on first use and
// found by type. Iteration is by index: a service may create another.
#include "platform/scene/SceneService.hpp"

#include <memory>
#include <vector>

namespace platform {

template <class Base>
class ServiceTable {
public:
    template <class S, class Owner>
    S& get(Owner& owner) {
        const std::size_t id = detail::serviceId<S>();
        if (id >= items_.size()) items_.resize(id + 1);
        if (!items_[id]) items_[id] = std::make_unique<S>(owner);
        return static_cast<S&>(*items_[id]);
    }
    template <class S>
    S* find() const {
        const std::size_t id = detail::serviceId<S>();
        return id < items_.size() ? static_cast<S*>(items_[id].get()) : nullptr;
    }
    template <class F>
    void forEach(F&& f) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) f(*items_[i]);
    }
    void clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<Base>> items_;
};

}  // namespace platform
