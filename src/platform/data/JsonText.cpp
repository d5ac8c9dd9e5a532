#include "platform/data/JsonText.hpp"

#include "platform/log/Quote.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

struct ScanProblem {
    std::size_t at = 0;  // byte offset
    std::string what;
};

// Walks a JSON text outside its strings: `visit(i)` sees each byte there and may move `i` on
// past a token it has read; it returns false to stop the walk.
template <class Visit>
void walkOutsideStrings(std::string_view text, Visit&& visit) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string
            // and a doubled backslash does not escape the quote behind it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (!visit(i))
            return;
    }
}

// One pass over the raw text before the parser sees it: the parser itself does not recurse,
// but everything after it does, and its own out-of-range error carries no position.
std::optional<ScanProblem> scanText(std::string_view text) {
    int depth = 0;
    std::optional<ScanProblem> problem;
    walkOutsideStrings(text, [&](std::size_t& i) {
        const char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                problem = ScanProblem{i, fmt::format("nested deeper than {} levels", kMaxJsonDepth)};
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() && (std::strchr("0123456789+-.eE", text[end]) != nullptr) && text[end] != '\0')
                ++end;
            const std::string_view token = text.substr(i, end - i);
            // Fewer than 300 digits and no exponent stay far inside the double range: only the
            // other numbers are worth reading here.
            const bool mayOverflow = token.size() >= 300 || token.find_first_of("eE") != std::string_view::npos;
            if (mayOverflow && std::isinf(std::strtod(std::string(token).c_str(), nullptr))) {
                const std::string shown = token.size() > 40 ? std::string(token.substr(0, 40)) + "..." : std::string(token);
                problem = ScanProblem{i, fmt::format("the number {} is out of range", shown)};
                return false;
            }
            i = end - 1;
        }
        return true;
    });
    return problem;
}

// nlohmann's text without its "[json.exception.parse_error.101] parse error at line..: " prefix,
// cut short: its "last read" part spells each control character out in eight bytes.
std::string parseDetail(const std::string& what) {
    constexpr std::size_t kMaxDetailBytes = 200;
    if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
        return shortened(std::string_view(what).substr(colon + 2), kMaxDetailBytes);
    if (auto bracket = what.find("] "); bracket != std::string::npos)
        return shortened(std::string_view(what).substr(bracket + 2), kMaxDetailBytes);
    return shortened(what, kMaxDetailBytes);
}

}  // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors) {
    if (auto problem = scanText(text)) {
        // The scan's offset counts from zero, while jsonErrorLineColumn expects a count of bytes
        // read that includes the offending one, hence the + 1.
        const auto [line, column] = jsonErrorLineColumn(text, problem->at + 1);
        errors.push_back(fmt::format("{}:{}:{}: malformed JSON: {}", file, line, column, problem->what));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = jsonErrorLineColumn(text, e.byte);
        errors.push_back(fmt::format("{}:{}:{}: malformed JSON: {}", file, line, column, parseDetail(e.what())));
    } catch (const std::exception& e) {
        // Out-of-range and anything else the reader may throw: never past this point.
        errors.push_back(fmt::format("{}: malformed JSON: {}", file, parseDetail(e.what())));
    }
    return std::nullopt;
}

int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    walkOutsideStrings(text, [&](std::size_t& i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // Stopping here caps the result at one past a non-negative limit: with limit 3, text
            // nested ten deep returns 4.
            if (deepest > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
        return true;
    });
    return deepest;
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

bool readTextFile(const std::string& path, std::string& out, std::string* why, std::size_t maxBytes) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Non-blocking, so that opening a FIFO nobody writes to does not wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    // The check uses the open descriptor, not the path, so it describes the very file that is read
    // below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const std::string tooLarge = fmt::format("larger than {} MB", maxBytes / (1024 * 1024));
    // Tested before reserve(), so an oversized file never causes a large allocation.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    // Earlier failures leave `out` untouched; a failure inside the loop leaves in it what was read
    // so far.
    out.clear();
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any data arrives; that is retried, not reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close() may overwrite errno.
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return fail(tooLarge);
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        errors.push_back(fmt::format("{}: cannot read the file: {}", path, why));
        return std::nullopt;
    }
    return parseJsonText(text, path, errors);
}

std::string jsonPointerAppend(const std::string& base, std::string_view segment) {
    std::string out = base;
    out += '/';
    // Each character is escaped once in a single pass, so the "~" of an inserted "~1" is not
    // escaped again: the segment "a/b~c" is appended as "/a~1b~0c".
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
