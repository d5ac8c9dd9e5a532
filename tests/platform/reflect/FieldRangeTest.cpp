// A designer range on a number field: the bounds themselves load, anything
// outside is refused at load with the range in the message.
#include "platform/reflect/Registry.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Checks the bounds that within() puts on a float and an int32_t field by loading small scenes
// through TestWorld. The component is registered under a type name that the scene text uses, so
// each table row travels the same route: fields text, scene JSON, load result, error message. Rows
// inside the bounds must load, and rows outside must fail with the range and the field path in a
// single error. A second test reads the component back to see that accepted values arrive
// unchanged.
struct RangedHolder : Component {
    float level = 0;
    int32_t count = 0;
};
}  // namespace

PLATFORM_REGISTER(FieldRangeTestComponents) {
    r.component<RangedHolder>("RangedHolder")
        .field("level", &RangedHolder::level)
        .within(-80, 20)
        .field("count", &RangedHolder::count)
        .within(0, 3);
}

TEST(FieldRange, ValuesOutsideTheDesignerRangeAreRefusedAtLoad) {
    // The rows -80 and 20 sit exactly on the bounds and must load, while 20.01 and -80.5 lie just
    // past them. The empty fields row keeps the defaults of 0, which are inside both ranges.
    const struct {
        const char* fields;
        const char* error;  // "" when the scene loads
        const char* where;
    } table[] = {
        {R"({"level": -80})", "", ""},
        {R"({"level": 20})", "", ""},
        {R"({"level": -4.5, "count": 3})", "", ""},
        {R"({})", "", ""},
        {R"({"level": 20.01})", "expected a number within -80 ... 20, got 20.01", "fields/level"},
        {R"({"level": -80.5})", "expected a number within -80 ... 20, got -80.5", "fields/level"},
        {R"({"level": 1e9})", "expected a number within -80 ... 20", "fields/level"},
        {R"({"count": -1})", "expected a number within 0 ... 3, got -1", "fields/count"},
        {R"({"level": "loud"})", "expected a number, got a string", "fields/level"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.fields);
        TestWorld w;
        // row.fields is spliced in as raw JSON, and the closing text ends the component, its
        // array, the object, its array and the scene in that order.
        const bool loaded = w.load(std::string(R"({"name": "r", "objects": [{"name": "A", "components": [)"
                                               R"({"type": "RangedHolder", "fields": )") +
                                   row.fields + "}]}]}");
        EXPECT_EQ(loaded, *row.error == 0);
        if (*row.error) {
            // This stops the test on a wrong count, because the next lines index the first error.
            ASSERT_EQ(w.loadErrors().size(), 1u);
            EXPECT_NE(w.loadErrors()[0].find(row.error), std::string::npos) << w.loadErrors()[0];
            EXPECT_NE(w.loadErrors()[0].find(row.where), std::string::npos) << w.loadErrors()[0];
        }
    }
}

TEST(FieldRange, ALoadedValueInsideTheRangeIsSetAsWritten) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "r", "objects": [{"name": "A", "components": [
        {"type": "RangedHolder", "fields": {"level": -12.5, "count": 2}}]}]})"));
    const RangedHolder* h = w.component<RangedHolder>("A");
    ASSERT_NE(h, nullptr);
    // -12.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(h->level, -12.5f);
    EXPECT_EQ(h->count, 2);
}
