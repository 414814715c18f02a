/*
 * Pins down the JSON helpers from text to typed values and back. The parsing tests cover refused
 * texts, field order and the nesting limit, with JsonNestingDepth checked on its own. The writing
 * tests compare DumpJson's exact text, above all that floats keep a decimal point so that they
 * parse back as floats. The last group runs parsed objects through ReadField, whose rule is the
 * same for each type tried: a missing key succeeds and a wrong type fails, and both leave the
 * output as it was.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using platform::DumpJson;
using platform::Json;
using platform::JsonNestingDepth;
using platform::ParseJson;
using platform::ReadField;

namespace {

// ---- Parsing ------------------------------------------------------------------------------------

class ParseFailureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseFailureTest, YieldsNone) { EXPECT_FALSE(ParseJson(GetParam()).has_value()) << GetParam(); }

// Several of these begin with a complete value, such as "1 2", "{\"a\":1}}" and "[1] // note", so
// the parser must also insist that nothing but the value is in the text.
INSTANTIATE_TEST_SUITE_P(Texts, ParseFailureTest,
                         ::testing::Values("", "   ", "{", "[1,]", "{\"a\":}", "{\"a\" 1}", "nul", "1 2",
                                           "{\"a\":1}}", "\"unterminated", "[1] // note", "NaN", "[01]",
                                           "{'a':1}", "\"bad escape \\q\""));

// Dumping the parsed value must give the input back unchanged. A map sorted by key would put
// "alpha" before "zeta" and "a" before "b".
TEST(ParseJsonTest, KeepsFieldOrder) {
    auto value = ParseJson(R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2,"a":1.5}})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(DumpJson(*value), R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2,"a":1.5}})");
}

// A parser that recurses for each bracket could run out of stack here. The second text is
// balanced, so it can only be refused for its depth, not for bad syntax.
TEST(ParseJsonTest, HostileNestingIsRefusedWithoutCrashing) {
    const std::string deep(200000, '[');
    EXPECT_FALSE(ParseJson(deep).has_value());
    EXPECT_FALSE(ParseJson(deep + std::string(200000, ']')).has_value());
}

TEST(ParseJsonTest, DepthLimitIsInclusive) {
    // nested(3) gives "[[[]]]", which passes a limit of 3, while nested(4) does not. With no
    // second argument the limit is 512.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(512)).has_value());
    EXPECT_FALSE(ParseJson(nested(513)).has_value());
    EXPECT_TRUE(ParseJson(nested(3), 3).has_value());
    EXPECT_FALSE(ParseJson(nested(4), 3).has_value());
    // Brackets inside a string are text, not nesting.
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + "\"]", 2).has_value());
}

struct DepthCase {
    const char* text;
    int depth;
};

class NestingDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(NestingDepthTest, CountsOnlyStructure) {
    EXPECT_EQ(JsonNestingDepth(GetParam().text), GetParam().depth) << GetParam().text;
}

// The result is the deepest level reached, not a sum: "[[]][[[]]]" reaches 2, falls back to 0,
// then reaches 3. In {"a":[1,{"b":[]}]} the four openings nest, giving 4. The text need not be
// valid JSON, as the unterminated string counting 0 shows.
INSTANTIATE_TEST_SUITE_P(Texts, NestingDepthTest,
                         ::testing::Values(DepthCase{"", 0}, DepthCase{"12", 0}, DepthCase{"[]", 1},
                                           DepthCase{"{\"a\":[1,{\"b\":[]}]}", 4}, DepthCase{"[[]][[[]]]", 3},
                                           DepthCase{"\"[[[{\"", 0},
                                           DepthCase{R"(["\"[[", "]"])", 1},   // escaped quote stays in string
                                           DepthCase{R"(["\\", [[]]])", 3},    // escaped backslash ends string
                                           DepthCase{R"({"k\\\"[":{}})", 2}));

// ---- Writing ------------------------------------------------------------------------------------

struct FloatCase {
    double value;
    const char* text;
};

class DumpFloatTest : public ::testing::TestWithParam<FloatCase> {};

// Without the point, 1.0 would be written as "1" and come back as an integer, so the type is
// checked after the round trip as well as the text. The value is compared exactly, with no
// tolerance.
TEST_P(DumpFloatTest, AlwaysHasADecimalPointAndReadsBackAsFloat) {
    const std::string text = DumpJson(Json(GetParam().value));
    EXPECT_EQ(text, GetParam().text);
    auto back = ParseJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->is_number_float());
    EXPECT_EQ(back->get<double>(), GetParam().value);
}

// Numbers written with an exponent need the point too, and it goes before the "e": 1e16 becomes
// "1.0e+16", while 2.5e20 already has one and stays "2.5e+20".
INSTANTIATE_TEST_SUITE_P(Values, DumpFloatTest,
                         ::testing::Values(FloatCase{1.0, "1.0"}, FloatCase{-2.0, "-2.0"}, FloatCase{0.0, "0.0"},
                                           FloatCase{0.5, "0.5"}, FloatCase{12.5, "12.5"},
                                           FloatCase{static_cast<double>(1.0f), "1.0"},
                                           FloatCase{static_cast<double>(0.25f), "0.25"},
                                           FloatCase{1e16, "1.0e+16"}, FloatCase{-1e300, "-1.0e+300"},
                                           FloatCase{1e-7, "1.0e-07"}, FloatCase{2.5e20, "2.5e+20"}));

// The largest int64_t has more digits than a double can hold, so this also shows that integers are
// not written by way of a double.
TEST(DumpJsonTest, IntsStayInts) {
    Json value = {{"coin", 1}, {"big", std::numeric_limits<int64_t>::max()}, {"neg", -40}};
    EXPECT_EQ(DumpJson(value), R"({"coin":1,"big":9223372036854775807,"neg":-40})");
}

// Adding the point must skip strings, both keys and values. In "q" the 2e3 stands between escaped
// quotes and a backslash ends the text, so a scan that lost track of escapes would take it for a
// number.
TEST(DumpJsonTest, NumberLikeTextIsLeftAlone) {
    Json value = {{"1e5", "1e5"}, {"q", "say \"2e3\" \\"}, {"n", 1e5}};
    EXPECT_EQ(DumpJson(value), R"({"1e5":"1e5","q":"say \"2e3\" \\","n":100000.0})");
}

TEST(DumpJsonTest, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because "b" is a hex digit and would otherwise become part of the \xff
    // escape. The lone 0xff and the cut-off 0xc3 each turn into the three bytes EF BF BD, the
    // replacement character.
    Json value = {{"name", std::string("a\xff" "b\xc3")}};
    EXPECT_EQ(DumpJson(value), "{\"name\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"}");
    EXPECT_EQ(DumpJson(Json("角色1")), "\"角色1\"");
}

TEST(DumpJsonTest, FloatsStoredFromFloatFieldsCarryThePoint) {
    float scale = 3.0f;
    Json value = {{"scale", scale}, {"t", 12.5f}};
    EXPECT_EQ(DumpJson(value), R"({"scale":3.0,"t":12.5})");
}

// ---- Typed field reads --------------------------------------------------------------------------

struct IntCase {
    const char* json;
    bool ok;
    // No case stores a 7, so finding 7 afterwards means that ReadField did not write.
    int expected;  // the value of out afterwards (starts at 7)
};

class ReadIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ReadIntTest, AcceptsOnlyIntegersIn32Bits) {
    auto obj = ParseJson(GetParam().json);
    ASSERT_TRUE(obj.has_value()) << GetParam().json;
    int out = 7;
    EXPECT_EQ(ReadField(*obj, "v", out), GetParam().ok) << GetParam().json;
    EXPECT_EQ(out, GetParam().expected) << GetParam().json;
}

// The numbers past the limits would turn into plausible values if simply cut to 32 bits:
// 4294967296 into 0 and 18446744073709551615 into -1. 3.0 is refused although it is whole, because
// it was written as a float. A value that is no object, like [1], counts as having no such field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntTest,
    ::testing::Values(IntCase{R"({})", true, 7}, IntCase{R"({"other":1})", true, 7}, IntCase{R"({"v":5})", true, 5},
                      IntCase{R"({"v":-3})", true, -3}, IntCase{R"({"v":2147483647})", true, 2147483647},
                      IntCase{R"({"v":-2147483648})", true, std::numeric_limits<int>::min()},
                      IntCase{R"({"v":2147483648})", false, 7}, IntCase{R"({"v":-2147483649})", false, 7},
                      IntCase{R"({"v":4294967296})", false, 7}, IntCase{R"({"v":18446744073709551615})", false, 7},
                      IntCase{R"({"v":3.0})", false, 7}, IntCase{R"({"v":2.5})", false, 7},
                      IntCase{R"({"v":"5"})", false, 7}, IntCase{R"({"v":true})", false, 7},
                      IntCase{R"({"v":null})", false, 7}, IntCase{R"({"v":[1]})", false, 7}, IntCase{R"([1])", true, 7}));

struct FloatFieldCase {
    const char* json;
    bool ok;
    float expected;  // out starts at 0.5
};

class ReadFloatTest : public ::testing::TestWithParam<FloatFieldCase> {};

TEST_P(ReadFloatTest, AcceptsAnyNumberThatFits) {
    auto obj = ParseJson(GetParam().json);
    ASSERT_TRUE(obj.has_value()) << GetParam().json;
    float out = 0.5f;
    EXPECT_EQ(ReadField(*obj, "v", out), GetParam().ok) << GetParam().json;
    EXPECT_FLOAT_EQ(out, GetParam().expected) << GetParam().json;
}

// Integers are accepted here, even 18446744073709551615, which is rounded to the nearest float.
// 1e300 and -1e39 lie beyond the largest float, about 3.4e38, and are refused instead of becoming
// infinity.
INSTANTIATE_TEST_SUITE_P(Cases, ReadFloatTest,
                         ::testing::Values(FloatFieldCase{R"({})", true, 0.5f}, FloatFieldCase{R"({"v":1.25})", true, 1.25f},
                                           FloatFieldCase{R"({"v":2})", true, 2.0f},
                                           FloatFieldCase{R"({"v":-40})", true, -40.0f},
                                           FloatFieldCase{R"({"v":1e-3})", true, 0.001f},
                                           FloatFieldCase{R"({"v":18446744073709551615})", true, 1.8446744e19f},
                                           FloatFieldCase{R"({"v":1e300})", false, 0.5f},
                                           FloatFieldCase{R"({"v":-1e39})", false, 0.5f},
                                           FloatFieldCase{R"({"v":"1.5"})", false, 0.5f},
                                           FloatFieldCase{R"({"v":false})", false, 0.5f},
                                           FloatFieldCase{R"({"v":null})", false, 0.5f}));

TEST(ReadFieldTest, BoolAcceptsOnlyBooleans) {
    struct Case {
        const char* json;
        bool ok;
        bool expected;  // out starts true
    };
    // With `out` starting as true, {"v":false} is the case that proves a write happened. The
    // numbers 0 and 1 and the text "false" are not converted.
    const Case cases[] = {{R"({})", true, true},        {R"({"v":false})", true, false}, {R"({"v":true})", true, true},
                          {R"({"v":0})", false, true},  {R"({"v":1})", false, true},     {R"({"v":"false"})", false, true},
                          {R"({"v":null})", false, true}};
    for (const Case& c : cases) {
        auto obj = ParseJson(c.json);
        ASSERT_TRUE(obj.has_value()) << c.json;
        bool out = true;
        EXPECT_EQ(ReadField(*obj, "v", out), c.ok) << c.json;
        EXPECT_EQ(out, c.expected) << c.json;
    }
}

TEST(ReadFieldTest, StringAcceptsOnlyStrings) {
    struct Case {
        const char* json;
        bool ok;
        const char* expected;  // out starts "keep"
    };
    // An empty string is a real value and replaces "keep", unlike a missing key, which leaves it.
    const Case cases[] = {{R"({})", true, "keep"},        {R"({"v":"角色2"})", true, "角色2"}, {R"({"v":""})", true, ""},
                          {R"({"v":1})", false, "keep"},  {R"({"v":null})", false, "keep"},   {R"({"v":["a"]})", false, "keep"},
                          {R"({"v":{}})", false, "keep"}, {R"({"v":true})", false, "keep"}};
    for (const Case& c : cases) {
        auto obj = ParseJson(c.json);
        ASSERT_TRUE(obj.has_value()) << c.json;
        std::string out = "keep";
        EXPECT_EQ(ReadField(*obj, "v", out), c.ok) << c.json;
        EXPECT_EQ(out, c.expected) << c.json;
    }
}

}  // namespace
