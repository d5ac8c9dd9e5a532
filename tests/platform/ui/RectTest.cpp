// A picture drawn with its aspect kept: the largest rectangle of its shape inside
// the element's, centred, and the element's own when either has no size.
#include "platform/ui/Rect.hpp"

#include <gtest/gtest.h>

using platform::Rect;

TEST(Rect, FitAspectKeepsThePicturesShapeCentredInside) {
    struct Case {
        const char* what;
        Rect box;
        int w, h;
        Rect expected;
    };
    for (const Case& c : {
             Case{"a square picture in a wide box", {10, 20, 200, 100}, 64, 64, {60, 20, 100, 100}},
             Case{"a wide picture in a square box", {0, 0, 100, 100}, 200, 50, {0, 37.5f, 100, 25}},
             Case{"the same shape fills it", {5, 5, 40, 20}, 400, 200, {5, 5, 40, 20}},
             Case{"a picture of no width", {1, 2, 30, 40}, 0, 10, {1, 2, 30, 40}},
             Case{"a box of no height", {1, 2, 30, 0}, 10, 10, {1, 2, 30, 0}},
         }) {
        SCOPED_TRACE(c.what);
        const Rect r = c.box.fitAspect(c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}
