#pragma once
// EventHook: a designer-wired list of calls stored in scene data. Invoking it
// calls each target in order; a target destroyed since loading is skipped.
#include "platform/hook/HookArg.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Component;
class SceneObject;
struct MethodInfo;

class EventHook {
public:
    struct Call {
        ObjectHandle target{};
        Component* component = nullptr;  // null: a method of the object itself
        const MethodInfo* method = nullptr;
        HookArg arg;
        std::string targetPath;  // as written in the data, for dumps and messages
        std::string methodName;  // "Type.Method"
    };

    void invoke() const;
    bool empty() const { return calls_.empty(); }
    const std::vector<Call>& calls() const { return calls_; }
    void addCall(Call call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }

    // Who owns the hook ("Player/onJumpFeel"), for logs and tests.
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

    // Tests watch every invocation, wired or not.
    using Observer = std::function<void(const EventHook&)>;
    static void setObserver(Observer observer);

private:
    std::vector<Call> calls_;
    std::string label_;
};

}  // namespace platform
