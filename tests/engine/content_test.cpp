// Content loading: definitions are validated at load, and every error names the file, the
// class and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"

namespace qv {
namespace {

struct BadCase {
    const char* what;
    const char* json;
    std::vector<std::string> mustName;
};

TEST(Content, BrokenDefinitionsStopLoadingWithFileClassAndField) {
    const std::vector<BadCase> cases = {
        {"unknown class", R"({"classes":{"Room":{"children":[{"name":"m1","class":"Nope"}]}}})",
         {"rooms.json", "class Room", "children[0].class", "Nope"}},
        {"missing picture", R"({"classes":{"Room":{"children":[{"picture":"missing.svg","w":5,"h":5}]}}})",
         {"rooms.json", "class Room", "children[0].picture", "missing.svg"}},
        {"bad number", R"({"classes":{"Room":{"frames":"ten"}}})", {"class Room", "frames", "number"}},
        {"fractional frames", R"({"classes":{"Room":{"frames":2.5}}})", {"class Room", "frames", "whole"}},
        {"run outside the frames", R"({"classes":{"Room":{"frames":3,"children":[{"name":"a","frames":[2,4]}]}}})",
         {"class Room", "children[0].frames", "1..3"}},
        {"label outside the frames", R"({"classes":{"Room":{"frames":3,"labels":{"s1":4}}}})", {"class Room", "labels.s1"}},
        {"misspelt field", R"({"classes":{"Room":{"children":[{"name":"a","xx":1}]}}})", {"class Room", "children[0].xx", "unknown"}},
        {"keys out of order", R"({"classes":{"Room":{"frames":5,"children":[{"name":"a","keys":[{"frame":3},{"frame":2}]}]}}})",
         {"class Room", "children[0].keys[1].frame"}},
        {"bad hit area", R"({"classes":{"Room":{"hit":{"rect":[0,0,-1,5]}}}})", {"class Room", "hit.rect"}},
        {"bad colour", R"({"classes":{"Room":{"children":[{"text":{"color":"red"}}]}}})", {"children[0].text.color"}},
        {"class containing itself", R"({"classes":{"Room":{"children":[{"class":"Box"}]},"Box":{"children":[{"class":"Room"}]}}})",
         {"contains itself"}},
        {"not JSON", R"({"classes": )", {"rooms.json", "JSON"}},
    };
    for (auto& c : cases) {
        ContentLibrary lib(std::string(QV_TEST_FIXTURES) + "/engine");
        std::string message;
        try {
            lib.addJson(c.json, "rooms.json");
            lib.validate();
        } catch (const ContentError& e) {
            message = e.what();
        }
        ASSERT_FALSE(message.empty()) << c.what << ": loaded without an error";
        for (auto& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
}

TEST(Content, TheCodesExpectationsAreHeldAgainstTheContent) {
    ContentLibrary lib = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/engine", QV_FONT_DIR);
    EXPECT_NO_THROW(lib.check({{"Holder", 5, {"mid", "end"}, {"a", "box"}}}));
    struct Case { Expectation e; const char* mustName; };
    const std::vector<Case> cases = {
        {{"Absent", 0, {}, {}}, "Absent"},
        {{"Holder", 6, {}, {}}, "6 frames"},
        {{"Holder", 0, {"s9"}, {}}, "\"s9\""},
        {{"Holder", 0, {}, {"w1"}}, "\"w1\""},
    };
    for (auto& c : cases) {
        try {
            lib.check({c.e});
            ADD_FAILURE() << "no error for " << c.mustName;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustName), std::string::npos) << e.what();
        }
    }
}

TEST(Content, PictureSizeComesFromTheSvgWhenNotGiven) {
    ContentLibrary lib = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/engine", QV_FONT_DIR);
    const ClassDef& scene = lib.get("Scene");
    const ChildDef& pic = scene.children[2];
    EXPECT_EQ(pic.picture, "square.svg");
    EXPECT_EQ(pic.w, 20);
    EXPECT_EQ(pic.h, 20);
}

}  // namespace
}  // namespace qv
