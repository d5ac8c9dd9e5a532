/*
 * Turns the text of a services file into advert settings and two raw JSON members, or into error
 * lines alone. load() fetches the text and hands it to parse(), which walks the known members with
 * a Reader. Reading goes on after a bad value, so one pass can gather several errors. A JSON
 * pointer path travels down with the values and ends up in the error lines. One error anywhere
 * makes parse() drop all it has read.
 */
#include "platform/services/ServicesFile.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/log/ErrorLines.hpp"
#include "platform/log/Quote.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>

#include <initializer_list>

namespace platform {

namespace {
using nlohmann::json;

// Walks the parsed document and writes into settings the caller owns. Only object() returns a
// verdict; the other methods report trouble solely by adding to the error list, which must outlive
// the Reader.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void fail(const std::string& path, const std::string& what) {
        // An empty path is the pointer to the whole document. A finished line looks like
        // "ads.json: /webPortal/midgame: expected at least one entry".
        errors_.push_back(fmt::format("{}: {}: {}", file_, path.empty() ? "top level" : shortened(path), what));
    }

    // False (with an error) when v is not an object or has a member outside `known`.
    bool object(const json& v, const std::string& path, std::initializer_list<std::string_view> known) {
        if (!v.is_object()) {
            fail(path, fmt::format("expected an object, found {}", jsonShown(v)));
            return false;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool found = false;
            for (std::string_view k : known) found = found || k == it.key();
            if (!found) {
                std::string list;
                for (std::string_view k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
                fail(jsonPointerAppend(path, it.key()), fmt::format("unknown member (expected {})", list));
            }
        }
        // An unknown member is reported but still gives true, so the caller goes on to read the
        // known members and their errors show in the same pass. Only a value that is no object
        // stops the caller.
        return true;
    }

    void boolean(const json& v, const std::string& path, std::string_view key, bool& out) {
        // Indexing a const json with a missing key is not allowed, so contains() has to come first
        // here and in the readers below. A missing member leaves out as it was, which is how
        // defaults survive.
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        if (x.is_boolean())
            out = x.get<bool>();
        else
            fail(jsonPointerAppend(path, key), fmt::format("expected true or false, found {}", jsonShown(x)));
    }
    void number(const json& v, const std::string& path, std::string_view key, double& out) {
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        // The type test must stay in front, because get<double>() throws on a value that is not a
        // number. Whole and fractional numbers both pass, with 0 and 3600 included; a string such
        // as "5" is refused, not converted.
        if (x.is_number() && x.get<double>() >= 0 && x.get<double>() <= 3600)
            out = x.get<double>();
        else
            fail(jsonPointerAppend(path, key), fmt::format("expected seconds from 0 to 3600, found {}", jsonShown(x)));
    }
    void integer(const json& v, const std::string& path, std::string_view key, int& out) {
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        // Checked in its own spelling: an unsigned 2^64 - 1 read as signed would be -1.
        if (const auto n = jsonInt32(x))
            out = *n;
        else
            fail(jsonPointerAppend(path, key),
                 fmt::format("expected a whole number from {} to {}, found {}", INT32_MIN, INT32_MAX, jsonShown(x)));
    }
    void text(const json& v, const std::string& path, std::string_view key, std::string& out) {
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        if (x.is_string())
            out = x.get<std::string>();
        else
            fail(jsonPointerAppend(path, key), fmt::format("expected a string, found {}", jsonShown(x)));
    }
    // One of `names`; the index of the match in *index.
    void choice(const json& v, const std::string& path, std::string_view key,
                std::initializer_list<std::string_view> names, int& index) {
        // The index must hold the caller's default on entry: a missing key or an unlisted name
        // leaves it untouched. With the names "loaded", "error" and "empty", the text "empty" sets
        // it to 2.
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        int i = 0;
        for (std::string_view n : names) {
            if (x.is_string() && x.get<std::string>() == n) {
                index = i;
                return;
            }
            ++i;
        }
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        fail(jsonPointerAppend(path, key), fmt::format("expected one of {}, found {}", list, jsonShown(x)));
    }
    // The type of out decides which enumeration the name is looked up in, so initialization, load
    // and show errors share this body. The value in out also supplies the sample name for the
    // message.
    template <class E>
    void errorKind(const json& v, const std::string& path, std::string_view key, E& out) {
        if (!v.contains(key)) return;
        const json& x = v[std::string(key)];
        if (!x.is_string() || !parseVideoAdError(x.get<std::string>(), out))
            fail(jsonPointerAppend(path, key),
                 fmt::format("expected an error kind name such as \"{}\", found {}", videoAdErrorName(out), jsonShown(x)));
    }

    // A single outcome or a non-empty list of them.
    template <class T, class F>
    void list(const json& v, const std::string& path, OutcomeList<T>& out, F&& one) {
        if (v.is_array()) {
            // OutcomeList::next() falls back to the entry at size() - 1, which for an empty list
            // would wrap round to a huge index.
            if (v.empty()) return fail(path, "expected at least one entry");
            // A given list replaces the entries already there, the built-in one or those copied
            // from the service's defaults; it does not extend them.
            out.items.clear();
            for (std::size_t i = 0; i < v.size(); ++i) {
                // A fresh entry starts from the built-in defaults, not from the entry before it:
                // as mobile loads, [{"delay": 2}, {}] gives delays of 2 and 0.5.
                T t;
                one(v[i], jsonPointerAppend(path, std::to_string(i)), t);
                out.items.push_back(t);
            }
        } else {
            T t;
            one(v, path, t);
            // A single object becomes a list of one, which next() then repeats for all uses.
            out.items = {t};
        }
    }

    void mobileLoad(const json& v, const std::string& path, AdLoadOutcome& o) {
        if (!object(v, path, {"result", "code", "message", "response", "delay"})) return;
        // The names below must stay in the order of the enumerators, since the index is cast
        // straight back: "error" is 1, Result::Error. Starting from the current result keeps it
        // when the key is missing.
        int r = static_cast<int>(o.result);
        choice(v, path, "result", {"loaded", "error", "empty"}, r);
        o.result = static_cast<AdLoadOutcome::Result>(r);
        integer(v, path, "code", o.code);
        text(v, path, "message", o.message);
        text(v, path, "response", o.response);
        number(v, path, "delay", o.delay);
    }
    void mobileShow(const json& v, const std::string& path, AdShowOutcome& o) {
        if (!object(v, path, {"result", "code", "message", "seconds"})) return;
        // Mobile shows offer two of the three results, so "undetermined" is refused here, while
        // videoShow() accepts it.
        int r = o.result == AdShowOutcome::Result::Fail ? 1 : 0;
        choice(v, path, "result", {"watch", "fail"}, r);
        o.result = r == 1 ? AdShowOutcome::Result::Fail : AdShowOutcome::Result::Watch;
        integer(v, path, "code", o.code);
        text(v, path, "message", o.message);
        number(v, path, "seconds", o.seconds);
    }
    void videoLoad(const json& v, const std::string& path, VideoLoadOutcome& o) {
        if (!object(v, path, {"result", "error", "message", "delay"})) return;
        int r = o.loaded ? 0 : 1;
        choice(v, path, "result", {"loaded", "fail"}, r);
        o.loaded = r == 0;
        errorKind(v, path, "error", o.error);
        text(v, path, "message", o.message);
        number(v, path, "delay", o.delay);
    }
    // Serves the web portal as well as the video service. Failures carry an error kind name here,
    // where mobileShow() takes a numeric code.
    void videoShow(const json& v, const std::string& path, AdShowOutcome& o) {
        if (!object(v, path, {"result", "error", "message", "seconds"})) return;
        int r = static_cast<int>(o.result);
        choice(v, path, "result", {"watch", "fail", "undetermined"}, r);
        o.result = static_cast<AdShowOutcome::Result>(r);
        errorKind(v, path, "error", o.error);
        text(v, path, "message", o.message);
        number(v, path, "seconds", o.seconds);
    }

    // The load and show arguments are the service's own entry readers, which lets mobile and video
    // units share this method. A list the unit does not give stays as u brought it in.
    template <class Unit, class L, class S>
    void unit(const json& v, const std::string& path, Unit& u, L&& load, S&& show) {
        if (!object(v, path, {"load", "show"})) return;
        // Fixed names contain no "/" or "~", so they can be joined to the path directly; names
        // taken from the file go through jsonPointerAppend().
        if (v.contains("load")) list(v["load"], path + "/load", u.load, load);
        if (v.contains("show")) list(v["show"], path + "/show", u.show, show);
    }

    void mobileAds(const json& v, const std::string& path, MobileAdsConfig& c) {
        if (!object(v, path, {"initDelay", "load", "show", "units"})) return;
        number(v, path, "initDelay", c.initDelay);
        auto load = [this](const json& j, const std::string& p, AdLoadOutcome& o) { mobileLoad(j, p, o); };
        auto show = [this](const json& j, const std::string& p, AdShowOutcome& o) { mobileShow(j, p, o); };
        if (v.contains("load")) list(v["load"], path + "/load", c.defaults.load, load);
        if (v.contains("show")) list(v["show"], path + "/show", c.defaults.show, show);
        // Units must be read last: they start as copies of c.defaults, which has to hold this
        // file's own "load" and "show" by then.
        units(v, path, c.units, c.defaults, load, show);
    }
    void videoAds(const json& v, const std::string& path, VideoAdsConfig& c) {
        if (!object(v, path, {"supported", "initialize", "load", "show", "units"})) return;
        boolean(v, path, "supported", c.supported);
        if (v.contains("initialize")) {
            const json& i = v["initialize"];
            const std::string p = path + "/initialize";
            if (object(i, p, {"result", "error", "message", "delay"})) {
                // Index 0 stands for success, so the flag is turned into an index and back;
                // without a "result" it keeps its value.
                int r = c.initialize.complete ? 0 : 1;
                choice(i, p, "result", {"complete", "fail"}, r);
                c.initialize.complete = r == 0;
                errorKind(i, p, "error", c.initialize.error);
                text(i, p, "message", c.initialize.message);
                number(i, p, "delay", c.initialize.delay);
            }
        }
        auto load = [this](const json& j, const std::string& p, VideoLoadOutcome& o) { videoLoad(j, p, o); };
        auto show = [this](const json& j, const std::string& p, AdShowOutcome& o) { videoShow(j, p, o); };
        if (v.contains("load")) list(v["load"], path + "/load", c.defaults.load, load);
        if (v.contains("show")) list(v["show"], path + "/show", c.defaults.show, show);
        units(v, path, c.units, c.defaults, load, show);
    }
    void webPortal(const json& v, const std::string& path, WebPortalConfig& c) {
        if (!object(v, path, {"supported", "midgame", "rewarded"})) return;
        boolean(v, path, "supported", c.supported);
        // The portal has neither loads nor unit ids, so its two lists sit directly in the
        // configuration and use the video form of a show.
        auto show = [this](const json& j, const std::string& p, AdShowOutcome& o) { videoShow(j, p, o); };
        if (v.contains("midgame")) list(v["midgame"], path + "/midgame", c.midgame, show);
        if (v.contains("rewarded")) list(v["rewarded"], path + "/rewarded", c.rewarded, show);
    }

private:
    // "units": per unit id, starting from the service's own defaults.
    template <class Unit, class L, class S>
    void units(const json& v, const std::string& path, std::map<std::string, Unit>& out, const Unit& defaults, L& load,
               S& show) {
        if (!v.contains("units")) return;
        const json& u = v["units"];
        if (!u.is_object())
            return fail(path + "/units", fmt::format("expected an object of unit ids, found {}", jsonShown(u)));
        for (auto it = u.begin(); it != u.end(); ++it) {
            // A unit that gives only "show" keeps the service's "load" list. One that gives "load"
            // replaces that list whole: with three default entries and one of its own, it ends up
            // with one.
            Unit one = defaults;
            unit(it.value(), jsonPointerAppend(path + "/units", it.key()), one, load, show);
            out[it.key()] = one;
        }
    }

    std::string file_;
    std::vector<std::string>& errors_;
};
}  // namespace

ServicesFileLoad ServicesFile::parse(std::string_view text, const std::string& fileName) {
    ServicesFileLoad out;
    auto parsed = parseJsonText(text, fileName, out.errors);
    if (!parsed) return out;
    const json& root = *parsed;
    // The Reader adds to out.errors itself, so syntax errors and content errors share one list and
    // the test further down sees both.
    Reader r(fileName, out.errors);
    if (r.object(root, "", {"mobileAds", "videoAds", "webPortal", "storefront", "account"})) {
        if (root.contains("mobileAds")) r.mobileAds(root["mobileAds"], "/mobileAds", out.ads.mobileAds);
        if (root.contains("videoAds")) r.videoAds(root["videoAds"], "/videoAds", out.ads.videoAds);
        if (root.contains("webPortal")) r.webPortal(root["webPortal"], "/webPortal", out.ads.webPortal);
        // Kept for their services to read, which take null for "not given": a written null is refused here.
        for (const char* kept : {"storefront", "account"}) {
            if (root.contains(kept) && root[kept].is_null())
                r.fail(jsonPointerAppend("", kept), "expected an object, found null");
        }
        // Copied as raw JSON with the contents unchecked here: apart from null, a value of the
        // wrong kind gets through to whoever reads it.
        if (root.contains("storefront")) out.storefront = root["storefront"];
        if (root.contains("account")) out.account = root["account"];
    }
    // A file counts as a whole or not at all: one bad delay in a single unit also discards valid
    // portal settings, so a caller never runs on a half-read file.
    if (!out.errors.empty()) {
        boundErrorLines(out.errors, fileName);
        // The lines are set aside because assigning a new ServicesFileLoad empties the list along
        // with the settings.
        const std::vector<std::string> errors = std::move(out.errors);
        out = ServicesFileLoad{};
        out.errors = errors;
    }
    return out;
}

ServicesFileLoad ServicesFile::load(const std::string& path) {
    std::string text;
    // An unreadable file yields default settings and one error line, the same shape as a failed
    // parse, so callers need to check only the errors.
    if (!readTextFile(path, text)) {
        ServicesFileLoad out;
        out.errors.push_back(fmt::format("{}: cannot read the services file", path));
        return out;
    }
    // The path doubles as the file name that starts the error lines.
    return parse(text, path);
}

}  // namespace platform
