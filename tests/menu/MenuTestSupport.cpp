/*
 * Turns three button counts into the JSON text of a menu scene. The text is built from the inside
 * out: rowsScene asks row for one row at a time, and row asks button for each place in it. Along
 * the way row also collects the buttons' quoted scene paths, which rowsScene puts into the
 * navigation's lists, so the lists name exactly the objects that were built.
 */
#include "menu/MenuTestSupport.hpp"

#include <fmt/format.h>

namespace menutest {

namespace {
// The hooks need the full path ({0}) to reach the Highlight child, while the object itself takes
// the bare name ({1}). Doubled braces come out of fmt as single JSON braces.
std::string button(const std::string& row, const std::string& name) {
    const std::string self = fmt::format("Canvas/{}/{}", row, name);
    return fmt::format(
        R"({{"name": "{1}", "components": [
             {{"type": "RectTransform", "fields": {{"sizeDelta": [100, 60]}}}}, {{"type": "Image"}}, {{"type": "Button"}},
             {{"type": "MenuButtonNavigation", "fields": {{
                "onSelected": [{{"target": "{0}/Highlight", "method": "SceneObject.SetActive", "arg": true}}],
                "onUnselected": [{{"target": "{0}/Highlight", "method": "SceneObject.SetActive", "arg": false}}]}}}}],
           "children": [{{"name": "Highlight", "active": false}}]}})",
        self, name);
}

// Appends to `paths`, which must come in empty, because the comma is left out only before this
// call's first button. Row "Top" with 'T' and 2 adds "Canvas/Top/T0","Canvas/Top/T1"; a count of 0
// gives an empty row and an empty list.
std::string row(const std::string& name, char letter, int count, std::string& paths) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        const std::string b = fmt::format("{}{}", letter, i);
        children += (i ? "," : "") + button(name, b);
        paths += fmt::format("{}\"Canvas/{}/{}\"", i ? "," : "", name, b);
    }
    return fmt::format(R"({{"name": "{}", "children": [{}]}})", name, children);
}
}  // namespace

std::string rowsScene(int top, int middle, int bottom, const std::string& navFields) {
    std::string topPaths, middlePaths, bottomPaths;
    // The calls to row fill the path strings as a side effect, so they have to finish before the
    // format below reads them.
    const std::string rows = row("Top", 'T', top, topPaths) + "," + row("Middle", 'M', middle, middlePaths) + "," +
                             row("Bottom", 'B', bottom, bottomPaths);
    return fmt::format(
        R"({{"name": "menu", "objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [{},
            {{"name": "Nav", "components": [{{"type": "MenuNavigation", "fields": {{
               "topMenuButtons": [{}], "middleMenuButtons": [{}], "bottomMenuButtons": [{}]{}}}}}]}}]}}]}})",
        rows, topPaths, middlePaths, bottomPaths, navFields);
}

}  // namespace menutest
