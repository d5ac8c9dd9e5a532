#pragma once
// What a field codec may ask while reading data: report an error at the current
// JSON path, find an object or a component by path, find a template by name.
// The same codec runs twice: once to validate the whole scene (nothing exists
// yet) and once to set the values on the created objects.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class AssetDatabase;
class Component;
class Registry;
class SceneObject;
class TemplateAsset;

class FieldContext {
public:
    using ComponentTest = std::function<bool(const Component&)>;
    virtual ~FieldContext() = default;

    virtual bool validating() const = 0;
    // An error at the current place, e.g. "expected a number, got string".
    virtual void error(std::string_view what) = 0;
    // Enters a nested place for messages ("/2" inside an array, "/target" inside an object).
    virtual void push(std::string_view segment) = 0;
    virtual void pop() = 0;

    // Validation: does this path name an object (with a component passing the test)?
    virtual bool hasObject(std::string_view path, const ComponentTest& test) = 0;
    // Setting values: the object at this path (null when absent).
    virtual SceneObject* object(std::string_view path) = 0;
    // A template by name; null with an error when absent.
    virtual const TemplateAsset* findTemplate(std::string_view name) = 0;
    // The game data being read, for codecs that check named files (pictures,
    // animation controllers); null where there is none (such checks are skipped).
    virtual AssetDatabase* assets() { return nullptr; }
    // The registry the data is read against (hook methods, type names); null
    // where there is none (hooks then resolve to nothing).
    virtual const Registry* registry() const { return nullptr; }
};

// RAII for FieldContext::push/pop.
class ContextPath {
public:
    ContextPath(FieldContext& ctx, std::string_view segment) : ctx_(ctx) { ctx_.push(segment); }
    ~ContextPath() { ctx_.pop(); }
    ContextPath(const ContextPath&) = delete;
    ContextPath& operator=(const ContextPath&) = delete;

private:
    FieldContext& ctx_;
};

}  // namespace platform
