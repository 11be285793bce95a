#include "driver/script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::driver {
namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts; drops the comment. Also returns the line's text
// without the comment, trimmed.
std::vector<Token> tokenize(const std::string& line, int number, std::string& commandText) {
    std::vector<Token> out;
    size_t i = 0, end = line.size();
    // Where the last token ends, its closing quote included. The command's text is cut there,
    // which drops the comment and trailing blanks, the carriage return of a CRLF line among them.
    size_t lastEnd = 0;
    while (i < end) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        // Starts a comment at the start of a token or right after a closing quote; inside a word,
        // as in a#b, it is an ordinary character.
        if (c == '#') break;
        Token t;
        size_t start = i;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < end) {
                char q = line[i++];
                if (q == '"') { closed = true; break; }
                // A backslash escapes a quote or another backslash and is otherwise kept, so \"
                // gives a quote while \n stays a backslash and an n.
                if (q == '\\' && i < end && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                t.text += q;
            }
            if (!closed) throw ScriptError(number, "missing closing quote in " + line.substr(start));
            if (i < end && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                throw ScriptError(number, "a space must follow the closing quote");
        } else {
            while (i < end && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') throw ScriptError(number, "a quote inside a word: " + line.substr(start));
                t.text += line[i++];
            }
        }
        lastEnd = i;
        out.push_back(std::move(t));
    }
    size_t first = line.find_first_not_of(" \t");
    // For "  tap /a # go" first is 2 and lastEnd is 8, which gives "tap /a". With no token first
    // may be npos, so that case is kept apart.
    commandText = out.empty() ? "" : line.substr(first, lastEnd - first);
    return out;
}

// Reads one line's tokens through a cursor, pos_, that moves on with each word taken. The tokens
// are not changed after construction, so the references word() returns stay valid while later
// words are read. An object serves for one parse(), as the cursor is not set back.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, int line) : t_(std::move(tokens)), line_(line) {}

    Command parse() {
        Command c;
        c.line = line_;
        const std::string& w = word("a command");
        if (w == "tap" || w == "press") {
            c.op = w == "tap" ? Op::Tap : Op::Press;
            c.path = path("a clip path after " + w);
        } else if (w == "release") {
            c.op = Op::Release;
        } else if (w == "drag") {
            c.op = Op::Drag;
            c.path = path("a clip path after drag");
            if (word("'to' after the first path") != "to") fail("expected 'to' after the first path, got '" + prev() + "'");
            c.path2 = path("a clip path after 'to'");
            // The duration of a drag that names none; a further word replaces it.
            c.number = 300;
            if (more()) c.number = count("the drag's duration in ms", kMaxDragMs);
        } else if (w == "select") {
            c.op = Op::Select;
            c.number = count("an item number", kMaxItemNumber);
        } else if (w == "wait") {
            c.op = Op::Wait;
            c.number = count("a time in ms", kMaxWaitMs);
        } else if (w == "frames") {
            c.op = Op::Frames;
            c.number = count("a number of frames", kMaxFrames);
        } else if (w == "key") {
            c.op = Op::Key;
            const std::string& k = word("back, menu or search");
            if (k == "back") c.key = platform::DeviceKey::Back;
            else if (k == "menu") c.key = platform::DeviceKey::Menu;
            else if (k == "search") c.key = platform::DeviceKey::Search;
            else fail("unknown key '" + k + "' (back, menu or search)");
        } else if (w == "background" || w == "foreground" || w == "restart") {
            c.op = w == "background" ? Op::Background : w == "foreground" ? Op::Foreground : Op::Restart;
        } else if (w == "network") {
            c.op = Op::Network;
            c.flag = choice("on", "off", "network");
        } else if (w == "advert") {
            if (word("'load' after advert") != "load") fail("expected 'advert load ok|fail|close', got '" + prev() + "'");
            const std::string& a = word("ok, fail or close");
            if (a == "close") c.op = Op::AdvertClose;
            else if (a == "ok" || a == "fail") { c.op = Op::AdvertAnswer; c.flag = a == "ok"; }
            else fail("unknown advert answer '" + a + "' (ok, fail or close)");
        } else if (w == "give") {
            c.op = Op::Give;
            c.number = count("an item number", kMaxItemNumber);
        } else if (w == "set") {
            c.op = Op::Set;
            c.name = word("a field name");
            c.value = word("a value for " + c.name);
        } else if (w == "expect") {
            parseExpect(c);
        } else if (w == "dump") {
            c.op = Op::Dump;
            if (more()) c.path = path("");
        } else if (w == "screenshot") {
            c.op = Op::Screenshot;
            c.name = word("a file name");
            // Five characters are the least, so that a name stands before the ending: "a.png"
            // passes and ".png" alone does not.
            if (c.name.size() < 5 || c.name.substr(c.name.size() - 4) != ".png") fail("the screenshot file must end in .png: " + c.name);
        } else {
            fail("unknown command '" + w + "'");
        }
        // Each command takes the words it knows and the rest is an error, so "release now" fails
        // instead of running as "release".
        if (more()) fail("unexpected '" + t_[pos_].text + "' after the command");
        return c;
    }

private:
    void parseExpect(Command& c) {
        const std::string& w = word("what to expect");
        if (w == "var") {
            c.op = Op::ExpectVar;
            c.name = word("a field name");
            c.value = word("the expected value of " + c.name);
        } else if (w == "inventory") {
            // No numbers are allowed too: "expect inventory" alone leaves the list empty, which is
            // the line the recorder writes when its inventory hook gives no items.
            c.op = Op::ExpectInventory;
            while (more()) c.numbers.push_back(int(count("an item number", kMaxItemNumber)));
        } else if (w == "screen") {
            c.op = Op::ExpectScreen;
            c.name = word("a screen label");
        } else if (w == "store") {
            const std::string& k = word("'empty' or a key");
            // The word is special when it ends the line; "expect store empty 1" asks for a key
            // named empty with the value 1.
            if (k == "empty" && !more()) {
                c.op = Op::ExpectStoreEmpty;
            } else {
                c.op = Op::ExpectStore;
                c.name = k;
                c.value = word("the expected value of " + k);
            }
        } else if (w == "outlined") {
            c.op = Op::ExpectOutlined;
            while (more()) c.paths.push_back(path("a clip path"));
        } else if (w == "called" || w == "not-called") {
            c.op = w == "called" ? Op::ExpectCalled : Op::ExpectNotCalled;
            c.value = rest("the text of a call");
        } else {
            // No keyword matched, so this must be a path. Paths begin with / or @, which none of
            // the keywords does, so the two cannot be confused.
            c.path = checkedPath(w);
            const std::string& what = word("frame, label, visible, hand, touchable or text after " + w);
            if (what == "frame") {
                c.op = Op::ExpectFrame;
                c.number = count("a frame number", kMaxFrameNumber);
                // count() lets 0 through, so the lower bound is tested here.
                if (c.number < 1) fail("frames count from 1");
            } else if (what == "label") {
                c.op = Op::ExpectLabel;
                c.name = word("a label");
            } else if (what == "visible" || what == "hand" || what == "touchable") {
                c.op = what == "visible" ? Op::ExpectVisible : what == "hand" ? Op::ExpectHand : Op::ExpectTouchable;
                c.flag = choice("yes", "no", what);
            } else if (what == "text") {
                c.op = Op::ExpectText;
                c.value = word("the expected text");
            } else {
                fail("unknown expectation '" + what + "' (frame, label, visible, hand, touchable or text)");
            }
        }
    }

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }
    bool more() const { return pos_ < t_.size(); }
    const std::string& prev() const { return t_[pos_ - 1].text; }
    const std::string& word(const std::string& what) {
        if (!more()) fail("missing " + what);
        return t_[pos_++].text;
    }
    // A clip path: `/`-separated names from the root, or from a first segment @Class; no
    // segment empty ("////"), and none left to guess ("play_btn" is not "/play_btn").
    const std::string& checkedPath(const std::string& p) const {
        if (p.empty() || (p[0] != '/' && p[0] != '@'))
            fail("'" + p + "' names no clip: a path starts at the root with / (/" + p + ") or with @Class");
        if (p == "/") return p;  // the root
        // The test is <= so that a trailing slash is seen: in "/a/" the second segment starts at
        // 3, the length, where end is also 3, and it is refused as empty. For "/a" at goes from 1
        // to 3, past the length 2, and the loop ends.
        for (size_t at = p[0] == '/' ? 1 : 0; at <= p.size();) {
            size_t end = std::min(p.find('/', at), p.size());
            if (end == at) fail("'" + p + "' names no clip: a name is missing between two slashes or after the last");
            if (end == at + 1 && p[at] == '@') fail("'" + p + "' names no clip: @ needs a class name");
            at = end + 1;
        }
        return p;
    }
    const std::string& path(const std::string& what) { return checkedPath(word(what)); }
    // The remaining words joined by single spaces, or one quoted text.
    std::string rest(const std::string& what) {
        if (!more()) fail("missing " + what);
        // A word after the quoted text is not read here; parse() then refuses it as left over.
        if (t_[pos_].quoted) return t_[pos_++].text;
        std::string out;
        while (more()) {
            if (t_[pos_].quoted) fail("mixed words and quoted text; quote the whole text");
            if (!out.empty()) out += ' ';
            out += t_[pos_++].text;
        }
        return out;
    }
    // A whole number from 0 to max; anything else (a sign, digits beyond any integer) names
    // the bound instead of wrapping round.
    long count(const std::string& what, long max) {
        const std::string& s = word(what);
        long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && p == s.data() + s.size() && v > max))
            fail("number '" + s + "' for " + what + " is too large (at most " + std::to_string(max) + ")");
        // from_chars stops at the first character that does not fit, so "12x" leaves p short of
        // the end. "-5" is read in full and fails as negative, and an empty quoted word gives an
        // error code.
        if (ec != std::errc() || p != s.data() + s.size() || v < 0)
            fail("bad number '" + s + "' for " + what + " (a whole number, 0 or more)");
        return v;
    }
    bool choice(const char* yes, const char* no, const std::string& what) {
        const std::string& s = word(std::string(yes) + " or " + no + " after " + what);
        if (s == yes) return true;
        if (s == no) return false;
        fail("bad value '" + s + "' for " + what + " (" + yes + " or " + no + ")");
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    int line_;
};

}  // namespace

std::vector<Command> ScriptParser::parse(const std::string& source) {
    std::vector<Command> out;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // source.
        ++number;
        if (line.size() > kMaxLineBytes)
            throw ScriptError(number, "the line is " + std::to_string(line.size()) + " bytes long, over the limit of " +
                                          std::to_string(kMaxLineBytes));
        std::string text;
        auto tokens = tokenize(line, number, text);
        if (tokens.empty()) continue;
        Command c = LineParser(std::move(tokens), number).parse();
        c.text = std::move(text);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Command> ScriptParser::parseFile(const std::string& path) {
    std::error_code ec;
    // Tested first, since opening a folder as a stream can succeed on some systems. With ec a
    // failed lookup does not throw, and the open below reports the path instead.
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(0, "cannot read the script " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(0, "cannot read the script " + path);
    // One byte past the limit tells a script at the limit from a longer one (or an endless
    // device such as /dev/zero).
    std::string text(kMaxScriptBytes + 1, '\0');
    // A script shorter than the buffer ends this read with eof and fail set, which is the normal
    // case, so the test below looks at bad() alone and gcount() gives the true length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw ScriptError(0, "cannot read the script " + path);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        // A line over its limit is the more telling fault, and it has a number.
        parse(text.substr(0, kMaxScriptBytes));
        // Reached when the part within the limit parses without a fault; a fault there, even one
        // made by the cut in the last line, is thrown first.
        throw ScriptError(0, "the script " + path + " is over the limit of " + std::to_string(kMaxScriptBytes) + " bytes");
    }
    return parse(text);
}

// Gives the options in a first line such as "# args: --os linux", here "--os" and "linux". Unlike
// parseFile() it reports no faults: a folder, a file that cannot be opened, another first line or
// a broken quote gives an empty list.
std::vector<std::string> ScriptParser::argsOf(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::string line(kMaxLineBytes, '\0');
    // Options past this many bytes are not seen. For a file that did not open gcount() is 0, so
    // the line becomes empty and fails the test for the head.
    in.read(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<size_t>(in.gcount()));
    line = line.substr(0, line.find('\n'));
    const std::string head = "# args:";
    if (line.compare(0, head.size(), head) != 0) return {};
    std::vector<std::string> args;
    std::string text;
    try {
        // Quotes and comments work as in a command line, so an option with blanks can be quoted.
        for (Token& t : tokenize(line.substr(head.size()), 1, text)) args.push_back(std::move(t.text));
    } catch (const ScriptError&) {
        return {};
    }
    return args;
}

}  // namespace qv::driver
