/*
 * Converts single values from a map into the form the game's data takes: colours, file names and
 * custom properties. The property's declared type picks the conversion, and colours and files go
 * through the two helpers that can also be called alone. An unset colour, file or object reference
 * becomes null and counts as success. After a failure `out` may hold an empty string, so go by the
 * return value.
 */
#include "platform/tiled/MapValues.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/tiled/MapReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform::tiled {
namespace fs = std::filesystem;

std::string gameColor(std::string_view c) {
    if (c.empty() || c[0] != '#' || (c.size() != 7 && c.size() != 9)) return {};
    // The cast is needed because isxdigit is undefined for negative char values, which non-ASCII
    // text can produce.
    if (!std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
        return {};
    std::string lower(c);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower.size() == 7) return lower;
    // "#80FF0000" gives "ff0000" from position 3 and "80" from position 1, so "#ff000080".
    return "#" + lower.substr(3) + lower.substr(1, 2);  // alpha moves from the front to the back
}

// The folder that matched is not part of the result: `sprites/jump.png` and `sounds/jump.wav` both
// give `jump`.
std::string assetName(const AssetDatabase& assets, const std::string& file, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = fmt::format("no file '{}'", file);
        return {};
    }
    // The file and the folders are both made canonical, otherwise a symbolic link or a `..` would
    // spoil the comparison below.
    const fs::path abs = fs::weakly_canonical(file, ec);
    struct Kind {
        const char* folder;
        bool stripExtension;
    };
    static constexpr Kind kKinds[] = {{"sprites", true}, {"sounds", true}, {"templates", true}, {"animations", true}};
    for (const auto& root : assets.roots())
        for (const Kind& k : kKinds) {
            const fs::path folder = fs::weakly_canonical(fs::path(root) / k.folder, ec);
            const fs::path rel = abs.lexically_relative(folder);
            // An empty relative path means the two share no root; a leading `..` means the file
            // lies outside this folder.
            if (rel.empty() || *rel.begin() == "..") continue;
            fs::path name = rel;
            // Drops the last extension only: `hero.walk.png` becomes `hero.walk`.
            if (k.stripExtension) name.replace_extension();
            return name.generic_string();
        }
    why = fmt::format("'{}' is not inside the game's sprites/, sounds/, templates/ or animations/ folders", file);
    return {};
}

namespace {
// Members are judged by their text, not by a type: a string that reads as a colour is converted.
// Only the top level is looked at, so nested objects are copied unchanged.
nlohmann::json classMembers(const nlohmann::json& v) {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [k, m] : v.items()) out[k] = m.is_string() && !gameColor(m.get<std::string>()).empty()
                                                ? nlohmann::json(gameColor(m.get<std::string>()))
                                                : m;
    return out;
}
}  // namespace

bool propertyValue(const Property& p, const AssetDatabase& assets, const ObjectPathFn& objectPath,
                   nlohmann::json& out, std::string& why) {
    const nlohmann::json& v = p.value;
    if (p.type == "color") {
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        if (text.empty()) {
            out = nullptr;
            return true;
        }
        out = gameColor(text);
        if (out.get<std::string>().empty()) {
            why = fmt::format("expected a colour #AARRGGBB, got '{}'", text);
            return false;
        }
        return true;
    }
    if (p.type == "file") {
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        if (text.empty()) {
            out = nullptr;
            return true;
        }
        out = assetName(assets, resolvePath(p.baseFolder, text), why);
        return !out.get<std::string>().empty();
    }
    if (p.type == "object") {
        // Id 0 stands for no object, and a value that is not an integer is treated the same way.
        const long long id = v.is_number_integer() ? v.get<long long>() : 0;
        if (id == 0) {
            out = nullptr;
            return true;
        }
        if (!objectPath(id, out)) {
            why = fmt::format("refers to object {}, which the map does not have", id);
            return false;
        }
        return true;
    }
    if (p.type == "class") {
        out = classMembers(v);
        return true;
    }
    if (p.type == "string" && v.is_string()) {
        // A list or a block written as JSON text ("[\"Character0\", \"Character1\"]") is that value.
        const std::string& s = v.get_ref<const std::string&>();
        const auto first = s.find_first_not_of(" \t\r\n");
        // The first character that is not blank decides: " [1, 2]" becomes an array, while "12"
        // stays a string.
        if (first != std::string::npos && (s[first] == '[' || s[first] == '{')) {
            // A list of its own, so that the parser's faults end up in `why` and the caller can
            // add the place.
            std::vector<std::string> errors;
            if (auto j = parseJsonText(s, p.name, errors)) {
                out = std::move(*j);
                return true;
            }
            why = fmt::format("the text starts like JSON but is not: {}", errors.empty() ? "" : errors.front());
            return false;
        }
    }
    // Numbers, booleans, plain strings and types without a case above pass through unchanged.
    out = v;
    return true;
}

}  // namespace platform::tiled
