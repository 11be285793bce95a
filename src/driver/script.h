#pragma once
// The scripted driver's language: one command per line, `#` starts a comment, text with
// spaces goes in double quotes (\" and \\ inside). Parsing checks every line before anything
// runs; an error names the line.
//
//   tap PATH | press PATH | release | drag PATH to PATH [MS] | select N
//   wait MS | frames N | key back|menu|search | background | foreground
//   network off|on | advert load ok|fail|close | restart | give N | set NAME VALUE
//   expect PATH frame N | label NAME | visible yes|no | hand yes|no | touchable yes|no | text "..."
//   expect var NAME VALUE | inventory N... | screen LABEL | store empty | store KEY VALUE
//   expect outlined PATH...
//   expect called TEXT | not-called TEXT
//   dump [PATH] | screenshot FILE.png
//
// After `expect`, the words var, inventory, screen, store, outlined, called and not-called start their
// own forms; a clip of such a name is written with a leading slash ("/store").
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device.h"

namespace qv::driver {

enum class Op {
    Tap, Press, Release, Drag, Select, Wait, Frames, Key, Background, Foreground, Network,
    AdvertAnswer, AdvertClose, Restart, Give, Set,
    ExpectFrame, ExpectLabel, ExpectVisible, ExpectHand, ExpectText, ExpectVar, ExpectInventory,
    ExpectScreen, ExpectStoreEmpty, ExpectStore, ExpectCalled, ExpectNotCalled, ExpectTouchable, ExpectOutlined,
    Dump, Screenshot,
};

struct Command {
    int line = 0;
    std::string text;       // the line as written, without its comment
    Op op = Op::Dump;
    std::string path;       // the clip (tap, press, drag's first, expect PATH, dump)
    std::string path2;      // drag's second clip
    std::string name;       // label, field, store key, file
    std::string value;      // expected or set value, text to look for in the calls
    long number = 0;        // frame, ms, frame count, item
    bool flag = false;      // yes/no, on/off, ok/fail
    std::vector<int> numbers;  // expect inventory
    std::vector<std::string> paths;  // expect outlined
    platform::DeviceKey key = platform::DeviceKey::Back;
};

class ScriptError : public std::runtime_error {
public:
    // Line 0 stands for the script as a whole (it cannot be read).
    ScriptError(int line, const std::string& message)
        : std::runtime_error(line ? "line " + std::to_string(line) + ": " + message : message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Bounds of a script: past them a line is refused with its number, so that no value can
// wrap round, hang the run on the virtual clock or exhaust the memory.
inline constexpr size_t kMaxScriptBytes = 4u << 20;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr long kMaxWaitMs = 3600L * 1000;      // an hour of the virtual clock
inline constexpr long kMaxFrames = 3600L * 25;        // an hour of frames at 25 a second
inline constexpr long kMaxDragMs = 60L * 1000;
inline constexpr long kMaxItemNumber = 1000;          // far above the catalogue's ids
inline constexpr long kMaxFrameNumber = 100000;       // the content's most frames of a class

class ScriptParser {
public:
    // Throws ScriptError naming the first bad line.
    static std::vector<Command> parse(const std::string& source);
    // Reads a file and parses it; throws ScriptError (line 0 when the file cannot be read).
    static std::vector<Command> parseFile(const std::string& path);
    // The options that the file's first line "# args: ..." gives (words, or quoted texts);
    // none if it has no such line or cannot be read (parseFile then says why).
    static std::vector<std::string> argsOf(const std::string& path);
};

}  // namespace qv::driver
