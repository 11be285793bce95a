// The shell's expectations hold against the game's content, and start-up stops on content
// that lacks what the code addresses.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "shell/ads.h"

namespace qv {
namespace {

TEST(ShellContent, TheCodesExpectationsHold) {
    ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);
    EXPECT_NO_THROW(content.check(shellExpectations()));
}

// Every text a player reads is set in the display font, at 18 px or more on the stage.
TEST(ShellContent, EveryTextIsInTheDisplayFontAndReadable) {
    ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);
    for (const auto& [name, def] : content.classes())
        for (const ChildDef& c : def.children) {
            if (!c.text) continue;
            EXPECT_GE(c.text->size, 18) << def.file << ": " << name << " \"" << c.textValue << "\"";
            EXPECT_EQ(c.text->font.rfind("Quicksand-", 0), 0u) << def.file << ": " << name << " uses " << c.text->font;
        }
}

TEST(ShellContent, AMissingScreenLabelIsNamed) {
    ContentLibrary content(QV_CONTENT_DIR);
    content.addJson(R"({"classes": {"Ads": {"frames": 8, "labels": {"playpage": 2}}}})", "clips/shell.json");
    try {
        content.check(shellExpectations());
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("\"instrcutionpage\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("clips/shell.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qv
