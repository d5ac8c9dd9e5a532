/*
 * Carries out one preferences verb per run. The argument count, the file path and the key are
 * checked before the backend is opened, so a wrong count or key never reaches the file. Reading
 * verbs print from the store; writing verbs change it and succeed only if flush() does. Exit code
 * 2 stands for refused input or a refused or unreadable file, 1 for a missing key, a failed flush
 * or another backend problem.
 */
#include "app/PrefsCommand.hpp"

#include "platform/prefs/PrefKey.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
using namespace platform;

namespace {
int usage() {
    std::fprintf(stderr, "usage: platformer prefs dump | get KEY | set KEY int|float|string VALUE | delete KEY [--prefs FILE]\n");
    return 2;
}

// Whole, NUL bytes inside a string value included: printf("%s") would stop at the first.
void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

std::string show(const PrefValue& v) {
    switch (v.type) {
        case PrefType::Int: return std::to_string(v.i);
        // "{}" prints the shortest text that reads back as the same value, where a fixed number of
        // digits could lose some.
        case PrefType::Float: return fmt::format("{}", v.f);
        case PrefType::String: return v.s;
    }
    return {};
}
}  // namespace

int runPrefsCommand(const std::string& file, const std::vector<std::string>& args) {
    if (args.empty()) return usage();
    const std::string& verb = args[0];
    // The exact counts, the verb included, are what make the reads of args[1] to args[3] below
    // valid. A surplus argument gets the usage text instead of being ignored.
    const bool known = (verb == "dump" && args.size() == 1) || (verb == "get" && args.size() == 2) ||
                       (verb == "set" && args.size() == 4) || (verb == "delete" && args.size() == 2);
    if (!known) return usage();

    const std::string path = file.empty() ? defaultPrefsPath() : file;
    if (path.empty()) {
        std::fprintf(stderr, "prefs: neither XDG_DATA_HOME nor HOME names an absolute folder; use --prefs FILE\n");
        return 2;
    }
    // `dump` has no key, so args[1] may be read only for the other verbs.
    if (verb != "dump" && !isValidPrefKey(args[1])) {
        std::fprintf(stderr, "prefs: refused the key %s: %s\n", quotedPrefKey(args[1]).c_str(), kPrefKeyRule);
        return 2;
    }
    // Reading verbs never create, move or change the file, even a damaged one.
    const bool reading = verb == "dump" || verb == "get";
    // Only `set` and `delete` ask for write access. The backend's problem is looked at before the
    // move into the store, because the pointer is empty afterwards.
    auto backend = std::make_unique<SqlitePrefsBackend>(
        path, reading ? SqlitePrefsBackend::Access::ReadOnly : SqlitePrefsBackend::Access::ReadWrite);
    // The reason is already on stderr through the log.
    if (!backend->problem().empty()) return backend->refused() || backend->unreadable() ? 2 : 1;
    PrefsStore store(std::move(backend));
    if (verb == "dump") {
        for (const auto& [key, value] : store.entries()) {
            // Keys stored before keys were checked may hold tabs or line breaks: quoted, a line stays a line.
            const std::string shown = isValidPrefKey(key) ? key : quotedPrefKey(key);
            printLine(shown + "\t" + std::string(prefTypeName(value.type)) + "\t" + show(value));
        }
        return 0;
    }
    const std::string& key = args[1];
    if (verb == "get") {
        const PrefValue* v = store.find(key);
        if (!v) {
            std::fprintf(stderr, "no key '%s'\n", key.c_str());
            return 1;
        }
        printLine(show(*v));
        return 0;
    }
    if (verb == "delete") {
        // Nothing here asks whether the key exists; the exit code comes from the flush alone.
        store.deleteKey(key);
        return store.flush() ? 0 : 1;
    }
    const std::string& type = args[2];
    const std::string& text = args[3];
    if (type == "int") {
        int32_t v = 0;
        // The whole text must be used up: "12x" stops after 12 and is refused, as are an empty
        // text and 2147483648, which is one too large for int32_t.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) {
            std::fprintf(stderr, "'%s' is not a 32-bit integer\n", text.c_str());
            return 2;
        }
        store.setInt(key, v);
    } else if (type == "float") {
        float v = 0;
        // from_chars also accepts "inf" and "nan", hence the extra test for a finite value.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
            std::fprintf(stderr, "'%s' is not a finite number\n", text.c_str());
            return 2;
        }
        store.setFloat(key, v);
    } else if (type == "string") {
        store.setString(key, text);
    } else {
        std::fprintf(stderr, "unknown type '%s' (expected int, float or string)\n", type.c_str());
        return 2;
    }
    return store.flush() ? 0 : 1;
}

}  // namespace app
