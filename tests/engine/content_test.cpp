// Content loading: definitions are validated at load, and every error names the file, the
// class and the field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content.h"

namespace qv {
namespace {

// Feeds class definitions to ContentLibrary and checks what comes back: broken ones must end in a
// ContentError whose text holds the expected fragments, sound ones must load with the right sizes.
// The tables pair an input with those fragments, and a loop runs each row through a new library,
// adding the JSON first and validating after. The first tests read the shared fixture folder,
// while those on ContentFolder write their own picture into a temporary one. Large inputs come
// from small builders of JSON text, so that the depth and clip bounds can be hit exactly and then
// passed by one step.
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
        {"outline too wide", R"({"classes":{"Room":{"children":[{"text":{"outline":{"width":40}}}]}}})",
         {"children[0].text.outline.width", "16"}},
        {"misspelt outline field", R"({"classes":{"Room":{"children":[{"text":{"outline":{"width":2,"colour":"#000000"}}}]}}})",
         {"children[0].text.outline.colour", "unknown"}},
        {"shadow far away", R"({"classes":{"Room":{"children":[{"text":{"shadow":{"y":1e6}}}]}}})",
         {"children[0].text.shadow"}},
        {"shadow not seen", R"({"classes":{"Room":{"children":[{"text":{"shadow":{"alpha":0}}}]}}})",
         {"children[0].text.shadow.alpha"}},
    };
    for (auto& c : cases) {
        // A new library for each row, because nearly all rows define a class called Room and must
        // not meet the one before.
        ContentLibrary lib(std::string(QV_TEST_FIXTURES) + "/engine");
        std::string message;
        // Either call may throw, and the test does not care which. An exception of another type is
        // not caught here and fails the test.
        try {
            lib.addJson(c.json, "rooms.json");
            lib.validate();
        } catch (const ContentError& e) {
            message = e.what();
        }
        // An empty message means that nothing was thrown. This check is fatal and ends the whole
        // test at that row, while a missing fragment below is reported and the loop goes on.
        ASSERT_FALSE(message.empty()) << c.what << ": loaded without an error";
        for (auto& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
}

// An expectation lists a class, a frame count, labels and child names. The full one for Holder
// must pass first, which shows that the class itself is there and that the later rows fail for the
// one thing they get wrong.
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
            // Reached when check returns without throwing. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error for " << c.mustName;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustName), std::string::npos) << e.what();
        }
    }
}

TEST(Content, PictureSizeComesFromTheSvgWhenNotGiven) {
    ContentLibrary lib = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/engine", QV_FONT_DIR);
    const ClassDef& scene = lib.get("Scene");
    // Taken by position, so this relies on the order of Scene's children in the fixture. The
    // picture name is compared first to show a shift in that order.
    const ChildDef& pic = scene.children[2];
    EXPECT_EQ(pic.picture, "square.svg");
    EXPECT_EQ(pic.w, 20);
    EXPECT_EQ(pic.h, 20);
}

// The size an SVG's opening tag gives: the forms the pictures use, and what must not count.
TEST(Content, TheSvgTagGivesItsSize) {
    struct Case {
        const char* svg;
        bool found;
        double w, h;
    };
    // Width and height count when both are usable lengths; otherwise the viewBox gives both. So
    // width 30 alone beside a viewBox of 0 0 64 48 yields 64 x 48, not 30 x 48. In a viewBox the
    // last two numbers are the size, and commas or spaces may part them. Names that merely end in
    // width or height, a nested rect's size and a tag without its closing bracket must not count.
    const Case cases[] = {
        {R"(<svg width="30" height="12">)", true, 30, 12},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width='30px' height = "12.5px">)", true, 30, 12.5},
        {"<svg\twidth=\"30\"\nheight=\"12\">", true, 30, 12},
        {R"(<?xml version="1.0"?><svg viewBox="0 0 800 480">)", true, 800, 480},
        {R"(<svg viewBox=" -10,-5, 64,48 ">)", true, 64, 48},
        {R"(<svg width="100%" height="100%" viewBox="0 0 64 48">)", true, 64, 48},
        {R"(<svg stroke-width="3" line-height="4" viewBox="0 0 64 48">)", true, 64, 48},
        {R"(<svg width="30" viewBox="0 0 64 48">)", true, 64, 48},
        {R"(<svg width="30" height="12px5">)", false, 0, 0},
        {R"(<svg width="0" height="12">)", false, 0, 0},
        {R"(<svg viewBox="0 0 -64 48">)", false, 0, 0},
        {R"(<svg viewBox="0 0 64">)", false, 0, 0},
        {R"(<svg viewBox="0 0 64 0">)", false, 0, 0},
        {R"(<svg>)", false, 0, 0},
        {R"(<svg width="3" height="4")", false, 0, 0},
        {R"(<svg><rect width="3" height="4"/></svg>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        double w = 0, h = 0;
        EXPECT_EQ(svgSizeOf(c.svg, w, h), c.found) << c.svg;
        if (c.found) {
            // Compared as a pair so that a failure shows both numbers. Exact equality works
            // because the sizes in the table, 12.5 included, have exact double values.
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.svg;
        }
    }
}

// Content a tool or a slip could produce that once ended the program: each must stop the
// load with a ContentError naming file, class and field, and nothing else.
struct HostileCase {
    const char* what;
    std::string json;
    std::string svg;  // written as pictures/p.svg when not empty
    std::vector<std::string> mustName;
};

// The extra text is placed straight after the picture field, so it must be empty or begin with a
// comma: ,"w":5,"h":5 gives a child with picture, w and h.
std::string pictureClass(const std::string& extra = "") {
    return R"({"classes":{"Room":{"children":[{"picture":"p.svg")" + extra + "}]}}}";
}

// Builds a ring: C0 places C1 and so on, and the last class places C0 again. With n = 3 that is
// C0, C1, C2, C0. It needs n of at least 1, since the ending overwrites the comma left by the last
// class.
std::string classChain(int n) {
    std::string json = R"({"classes":{)";
    for (int i = 0; i < n; ++i)
        json += "\"C" + std::to_string(i) + "\":{\"children\":[{\"class\":\"C" + std::to_string(i + 1 == n ? 0 : i + 1) + "\"}]},";
    // Turns the trailing comma into the brace that closes the classes object; the next line closes
    // the document.
    json.back() = '}';
    return json + "}";
}

// Classes L0 … L<levels>, each but the last placing `fanOut` instances of the next.
std::string classFan(int levels, int fanOut) {
    // There are levels + 1 classes, so a chain from L0 is levels + 1 deep. The clips under L0 add
    // up as 1 + fanOut + fanOut squared and so on: classFan(2, 140) gives 1 + 140 + 19600 = 19741.
    std::string json = R"({"classes":{)";
    for (int i = 0; i < levels; ++i) {
        json += "\"L" + std::to_string(i) + "\":{\"children\":[";
        for (int k = 0; k < fanOut; ++k) json += std::string(k ? "," : "") + "{\"class\":\"L" + std::to_string(i + 1) + "\"}";
        json += "]},";
    }
    // The last class is empty and added outside the loop, which ends the nesting and leaves no
    // trailing comma.
    return json + "\"L" + std::to_string(levels) + "\":{}}}";
}

struct ContentFolder : ::testing::Test {
    // The process id and the test name keep tests that run side by side from sharing, or removing,
    // one another's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quarvel-content-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir / "pictures"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The message of the ContentError that loading gives, or "" if it loads.
    std::string load(const std::string& json, const std::string& svg) {
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the library looks at it. Binary mode keeps the byte count exact, which the
        // size limit test needs. With an empty svg a p.svg from an earlier call stays in place.
        if (!svg.empty()) std::ofstream(dir / "pictures" / "p.svg", std::ios::binary) << svg;
        ContentLibrary lib(dir.string());
        try {
            lib.addJson(json, "rooms.json");
            lib.validate();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentFolder, HostileContentStopsTheLoadWithFileClassAndField) {
    // 30 x 2^20 = 31457280 spaces, used to fill out a picture that is otherwise valid and has its
    // size given.
    const std::string paths(30u << 20, ' ');
    // In the fan-out row the clips are L4 = 1, L3 = 1 + 40 = 41, L2 = 1 + 40 * 41 = 1641 and L1 =
    // 1 + 40 * 1641 = 65641. L1 is the deepest class over the bound, so the error names it and not
    // L0. The long chains are reported as 33 deep whatever their length, one past the bound.
    const std::vector<HostileCase> cases = {
        {"a number beyond a double", R"({"classes":{"Room":{"frames":1e99999}}})", "", {"rooms.json", "JSON"}},
        {"frames of 2^31", R"({"classes":{"Room":{"frames":2147483648}}})", "", {"rooms.json", "class Room", "frames", "out of range"}},
        {"a label frame of 2^63", R"({"classes":{"Room":{"frames":3,"labels":{"s1":9223372036854775808}}}})", "",
         {"class Room", "labels.s1", "out of range"}},
        {"a key frame of -2^31", R"({"classes":{"Room":{"frames":3,"children":[{"name":"a","keys":[{"frame":-2147483649}]}]}}})",
         "", {"class Room", "children[0].keys[0].frame", "out of range"}},
        {"a width of a dot", pictureClass(), R"(<svg width="." height=".">)", {"class Room", "children[0].picture", "p.svg", "no size"}},
        {"a width of 400 digits", pictureClass(), "<svg width=\"" + std::string(400, '9') + "\" height=\"" + std::string(400, '9') + "\">",
         {"class Room", "children[0].picture", "no size"}},
        {"a viewBox of 400 digits", pictureClass(), "<svg viewBox=\"0 0 " + std::string(400, '9') + " 1\">", {"children[0].picture"}},
        {"a 30 MB picture", pictureClass(R"(,"w":5,"h":5)"), "<svg width=\"5\" height=\"5\">" + paths + "</svg>",
         {"class Room", "children[0].picture", "p.svg", "over the limit"}},
        // Building an instance must not run out of call stack or memory.
        {"a chain of 100000 classes that closes on itself", classChain(100000), "", {"rooms.json", "class C0", "33 deep", "bound of 32"}},
        {"a chain of 20000 classes", classFan(20000, 1), "", {"rooms.json", "class L0", "children", "33 deep", "bound of 32"}},
        {"a chain of 33 classes", classFan(32, 1), "", {"class L0", "33 deep"}},
        {"a fan-out of 40 to the fourth", classFan(4, 40), "", {"rooms.json", "class L1", "children", "65641 clips", "bound of 20000"}},
        {"a picture declared 100000 x 100000", pictureClass(), R"(<svg width="100000" height="100000"></svg>)",
         {"class Room", "children[0].picture", "drawn 100000 x 100000", "bound of 8192 pixels a side"}},
        {"a picture drawn 9000 wide", pictureClass(R"(,"w":9000,"h":5)"), R"(<svg width="5" height="5"></svg>)",
         {"class Room", "children[0].picture", "drawn 9000 x 5"}},
    };
    for (const auto& c : cases) {
        const std::string message = load(c.json, c.svg);
        ASSERT_FALSE(message.empty()) << c.what << ": loaded without an error";
        for (auto& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(ContentFolder, AnSvgTagAfterTheFirstFourKilobytesGivesTheSize) {
    // The 6000 dashes push the svg tag beyond byte 4096, so reading just the start of the file
    // would find no size.
    const std::string comment = "<!-- " + std::string(6000, '-') + " -->";
    EXPECT_EQ(load(pictureClass(), "<?xml version=\"1.0\"?>" + comment + R"(<svg width="30" height="12"></svg>)"), "");
    // The helper keeps its library to itself, so the sizes are read from a second one. It finds
    // the p.svg that the call above left in the folder.
    ContentLibrary lib(dir.string());
    lib.addJson(pictureClass(), "rooms.json");
    lib.validate();
    EXPECT_EQ(lib.get("Room").children[0].w, 30);
    EXPECT_EQ(lib.get("Room").children[0].h, 12);
}

TEST_F(ContentFolder, ClassesAtTheNestingAndClipBoundsLoad) {
    EXPECT_EQ(load(classFan(31, 1), ""), "");   // 32 classes deep
    EXPECT_EQ(load(classFan(2, 140), ""), "");  // 1 + 140 * 141 = 19741 clips
    // One more per level than the line above passes 20000. Any ContentError satisfies this line;
    // the wording is checked in the test of hostile content.
    EXPECT_NE(load(classFan(2, 141), ""), "");  // 1 + 141 * 142 = 20023
    // The bound is on the drawn size, so 8192 a side is still allowed although the picture itself
    // declares 5 x 5.
    EXPECT_EQ(load(pictureClass(R"(,"w":8192,"h":8192)"), R"(<svg width="5" height="5"></svg>)"), "");
}

TEST_F(ContentFolder, APictureAtTheLimitLoads) {
    std::string svg = R"(<svg width="5" height="5">)";
    // The 6 is the length of the closing tag, so opening tag, padding and closing tag come to
    // exactly kMaxPictureBytes. The check below catches an edit to either tag that upsets this
    // sum.
    svg += std::string(kMaxPictureBytes - svg.size() - 6, ' ') + "</svg>";
    ASSERT_EQ(svg.size(), kMaxPictureBytes);
    EXPECT_EQ(load(pictureClass(), svg), "");
}

}  // namespace
}  // namespace qv
