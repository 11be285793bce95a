#include "driver/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "driver/script.h"
#include "play/touch_reach.h"
#include "platform/call_log.h"
#include "platform/headless/headless_device.h"

namespace qv::driver {
namespace {

// A tap is a press and a release on the same clip within this time; longer is a held press.
constexpr int64_t kTapMs = 3 * Stage::kFrameMs;

std::string quoted(const std::string& v) {
    if (!v.empty() && v.find_first_of(" \t\"\\#") == std::string::npos) return v;
    std::string out = "\"";
    for (char ch : v) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

Recorder::Recorder(Stage& stage, GameHooks& hooks, std::string args)
    : args_(std::move(args)), stage_(&stage), hooks_(&hooks) {
    clock_ = stage.now();
}

std::string Recorder::pathTo(const Stage& stage, const Clip& c) {
    if (!c.onStage() || !c.parent()) return "";
    if (!c.name().empty() && stage.find(c.path()) == &c) return c.path();
    // Unnamed clips on the way are named by their class: @Class finds the first of that
    // class from the clip reached so far, which must be this one.
    std::vector<const Clip*> chain;
    for (const Clip* p = &c; p && p->parent(); p = p->parent()) chain.push_back(p);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip& k = **it;
        if (!k.name().empty()) path += "/" + k.name();
        else if (!k.className().empty()) path += "/@" + k.className();
        else return "";
        if (stage.find(path) != &k) {
            // A class named from the root may still find it.
            if (k.className().empty() || stage.find("@" + k.className()) != &k) return "";
            path = "@" + k.className();
        }
    }
    return stage.find(path) == &c ? path : "";
}

std::string Recorder::takerAt(Point p) const {
    Clip* hit = stage_->hitTest(p);
    for (Clip* c = hit; c; c = c->parent()) {
        if (!c->parent()) break;  // the root's own listeners are not a place to touch
        if (c->hasListeners() || c->handCursor()) {
            if (std::string path = pathTo(*stage_, *c); !path.empty()) return path;
        }
    }
    return "";
}

std::string Recorder::dropTargetAt(Point p, const Clip* dragged) const {
    std::string best;
    double bestArea = 0;
    std::vector<const Clip*> todo;
    if (stage_->root()) todo.push_back(stage_->root());
    while (!todo.empty()) {
        const Clip* c = todo.back();
        todo.pop_back();
        if (c == dragged || !c->visible()) continue;
        for (const ClipPtr& ch : c->children()) todo.push_back(ch.get());
        if (!c->parent()) continue;
        const Rect r = touchBounds(*c);
        if (!r.contains(p) || (!best.empty() && r.w * r.h >= bestArea)) continue;
        if (std::string path = pathTo(*stage_, *c); !path.empty()) {
            best = std::move(path);
            bestArea = r.w * r.h;
        }
    }
    return best;
}

std::vector<std::string> Recorder::expectations() const {
    std::vector<std::string> out;
    if (hooks_->screen) out.push_back("expect screen " + hooks_->screen());
    if (hooks_->inventory) {
        std::string line = "expect inventory";
        for (int id : hooks_->inventory()) line += " " + std::to_string(id);
        out.push_back(line);
    }
    for (const std::string& name : hooks_->recordFields) {
        auto it = hooks_->fields.find(name);
        if (it != hooks_->fields.end() && it->second.get) out.push_back("expect var " + name + " " + quoted(it->second.get()));
    }
    return out;
}

void Recorder::snapshot() { pending_ = expectations(); }

void Recorder::waitUntil(int64_t t) {
    if (t > clock_) {
        lines_.push_back("wait " + std::to_string(std::min<int64_t>(t - clock_, kMaxWaitMs)));
        clock_ = t;
    }
}

// One command at time t that takes `ticks` ticks of the replay's clock.
void Recorder::emit(const std::string& line, int64_t t, int64_t ticks) {
    waitUntil(t);
    before_ = std::move(pending_);
    beforeAt_ = lines_.size();
    lines_.push_back(line);
    // Each tick goes to the next point of the frame grid.
    if (ticks > 0) clock_ = (clock_ / Stage::kFrameMs + ticks) * Stage::kFrameMs;
}

void Recorder::pressed(Point p, int64_t ms) {
    std::string path = takerAt(p);
    if (path.empty()) {
        press_.reset();  // nothing takes it: nothing to replay
        return;
    }
    snapshot();
    press_ = Press{p, path, ms, false};
}

void Recorder::moved(Point p, int64_t) {
    if (press_ && std::hypot(p.x - press_->at.x, p.y - press_->at.y) > 4) press_->moved = true;
}

void Recorder::released(Point p, int64_t ms) {
    if (!press_) return;
    Press pr = *press_;
    press_.reset();
    const int64_t now = ms, held = now - pr.time;
    if (pr.moved) {
        if (std::string onto = dropTargetAt(p, stage_->find(pr.path)); !onto.empty()) {
            int64_t ms = std::clamp<int64_t>(held, Stage::kFrameMs, kMaxDragMs);
            emit("drag " + pr.path + " to " + onto + " " + std::to_string(ms), pr.time, std::max<int64_t>(1, ms / Stage::kFrameMs) + 2);
            return;
        }
    }
    // A quick press and release where it was pressed is a tap, even when the press changed
    // what lies under the finger.
    if (!pr.moved && held <= kTapMs) {
        emit("tap " + pr.path, pr.time, 2);
        return;
    }
    emit("press " + pr.path, pr.time, 1);
    waitUntil(now);
    lines_.push_back("release");
    clock_ = (clock_ / Stage::kFrameMs + 1) * Stage::kFrameMs;
}

void Recorder::key(platform::DeviceKey k, int64_t ms) {
    snapshot();
    emit(std::string("key ") + platform::HeadlessDevice::keyName(k), ms, 1);
}

void Recorder::activated(bool front, int64_t ms) {
    snapshot();
    emit(front ? "foreground" : "background", ms, 1);
}

void Recorder::asWritten(const std::string& line, int64_t ms, int64_t ticks) {
    snapshot();
    emit(line, ms, ticks);
}

void Recorder::closeRequested() {
    atClose_ = expectations();
    closedAt_ = stage_->now();
}

void Recorder::restarted(int64_t ms, Stage& stage, GameHooks& hooks) {
    // What the game did before it was killed (a save on the clock) counts: its time is kept.
    waitUntil(ms);
    stage_ = &stage;
    hooks_ = &hooks;
    press_.reset();
    pending_.clear();
    before_.clear();
    lines_.push_back("restart");
    clock_ = stage.now();
}

std::string Recorder::script(bool ended) {
    // The time after the last input runs too: timers and animations may still change the state.
    const std::vector<std::string> recorded = lines_;
    const int64_t clock = clock_;
    if (!ended) waitUntil(atClose_ ? closedAt_ : stage_->now());
    std::vector<std::string> lines = lines_;
    lines_ = recorded;
    clock_ = clock;
    std::vector<std::string> tail = atClose_ ? *atClose_ : expectations();
    size_t at = lines.size();
    if (ended && !atClose_ && !before_.empty()) {
        tail = before_;
        at = beforeAt_;
    }
    lines.insert(lines.begin() + static_cast<long>(at), tail.begin(), tail.end());
    std::string out = args_.empty() ? "" : "# args: " + args_ + "\n";
    out += "# a recorded play\n";
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

bool Recorder::write(const std::string& file, bool ended, std::string* error) {
    std::error_code ec;
    if (const auto folder = std::filesystem::path(file).parent_path(); !folder.empty()) std::filesystem::create_directories(folder, ec);
    errno = 0;
    std::ofstream out(file, std::ios::trunc);
    if (out) out << script(ended);
    out.close();
    if (!out) {
        if (error) *error = "cannot write the recording " + file + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace qv::driver
