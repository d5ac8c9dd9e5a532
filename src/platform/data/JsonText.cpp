#include "platform/data/JsonText.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace platform {

std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = jsonErrorLineColumn(text, e.byte);
        std::string what = e.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line.. : "
        if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos) what = what.substr(colon + 2);
        errors.push_back(fmt::format("{}:{}:{}: malformed JSON: {}", file, line, column, what));
        return std::nullopt;
    }
}

std::pair<std::size_t, std::size_t> jsonErrorLineColumn(std::string_view text, std::size_t bytesRead) {
    const std::size_t pos = std::min(bytesRead == 0 ? 0 : bytesRead - 1, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < pos; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, pos - lineStart + 1};
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!readTextFile(path, text)) {
        errors.push_back(fmt::format("{}: cannot read the file", path));
        return std::nullopt;
    }
    return parseJsonText(text, path, errors);
}

std::string jsonPointerAppend(const std::string& base, std::string_view segment) {
    std::string out = base;
    out += '/';
    for (char c : segment) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace platform
