/*
 * Collects one screenshot per distinct picture that a run shows, names the view it came from and
 * joins the pictures into a contact sheet. The constructor takes up the index left in the
 * directory, so numbering continues after earlier shots. While a game runs, look() checks the
 * drawn pictures, compares the frame with the last one kept and stores a new shot when they
 * differ. finish() comes last and writes the index and the sheet from the shots gathered in
 * shots_.
 */
#include "driver/gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/software_renderer.h"

namespace qv::driver {

namespace {

constexpr int kThumbScale = 4;  // a tile is the stage at a quarter
// Integer division: stage pixels beyond a multiple of kThumbScale at the right or bottom are left
// out of the tile.
constexpr int kTileW = Stage::kWidth / kThumbScale, kTileH = Stage::kHeight / kThumbScale;
constexpr int kLabelH = 30, kGap = 8, kColumns = 10;

// What can stand over a room, by the root's child that shows it.
struct Overlay {
    const char* child;
    const char* name;
    // When true, the view name gets the frame number, as in "examine page 3", so different pages
    // count as different views.
    bool page;  // its frame is the page it shows
};
// The table's order is the order of the names in a view path; changing it makes the same screen
// count as another view beside indexed ones.
constexpr Overlay kOverlays[] = {
    {"panel", "examine page", true},   {"hint", "hint page", true},
    {"watch_vid", "walkthrough", false}, {"mute_bg", "settings", false},
    {"ext_level", "exit dialog", false}, {"popUp", "offline notice", false},
};

// A clip counts only if its whole parent chain is visible with alpha above zero, and its bounds
// overlap the stage.
bool shown(const Clip& c) {
    for (const Clip* k = &c; k; k = k->parent())
        if (!k->visible() || k->alpha() <= 0) return false;
    return c.onStage() && !c.stageBounds().intersected({0, 0, double(Stage::kWidth), double(Stage::kHeight)}).empty();
}

bool isHotspot(const Clip& c) {
    const std::string& n = c.name();
    // The size test is needed because all_of accepts an empty range: "m12" passes, while "m" and
    // "mute_bg" do not.
    return n.size() > 1 && n[0] == 'm' && std::all_of(n.begin() + 1, n.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The open close-ups below `c`, outermost first: hotspots on their open frame (2).
void openCloseUps(const Clip& c, std::string& path) {
    for (const auto& ch : c.children()) {
        if (!ch->visible()) continue;
        if (isHotspot(*ch) && ch->currentFrame() == 2) {
            path += "/" + ch->name();
            openCloseUps(*ch, path);
            // The first open hotspot ends the search among its siblings, so nested close-ups read
            // as "/m3/m7".
            return;
        }
        openCloseUps(*ch, path);
    }
}

// The first frame of the run of the clip's timeline where the same children live as now: an
// animation's stage.
int stageStart(const Clip& c) {
    // With children living on frames 1 to 10 and 5 to 20, frame 12 gives 11: the first child's end
    // moves the start past its frame 10, and the second's start at 5 is already behind that.
    int start = 1;
    const int f = c.currentFrame();
    for (const ChildDef& d : c.def()->children) {
        if (d.from <= f) start = std::max(start, d.from);
        if (d.to < f) start = std::max(start, d.to + 1);
    }
    return start;
}

// The HUD's clock and countdown tick every second: a change there alone is no new picture.
constexpr const char* kTicking[] = {"tmt", "txt1"};

bool sameApartFrom(const Image& a, const Image& b, const std::vector<Rect>& ignored) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            bool skip = false;
            // Pixels are tested at their centres, so pixel 10 is tested at 10.5 and a rectangle
            // with fractional edges leaves out pixels it covers by less than half.
            for (const Rect& r : ignored) skip = skip || r.contains({x + 0.5, y + 0.5});
            if (!skip) return false;
        }
    return true;
}

Image thumbnail(const Image& frame) {
    Image t(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            // Sums of 16 samples per channel stay at or below 4080. All four bytes are averaged
            // alike, so the channel order within a pixel does not matter.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kThumbScale; ++dy)
                for (int dx = 0; dx < kThumbScale; ++dx) {
                    uint32_t p = frame.at(x * kThumbScale + dx, y * kThumbScale + dy);
                    for (int i = 0; i < 4; ++i) sum[i] += (p >> (8 * i)) & 255;
                }
            uint32_t p = 0;
            for (int i = 0; i < 4; ++i) p |= (sum[i] / (kThumbScale * kThumbScale)) << (8 * i);
            t.at(x, y) = p;
        }
    return t;
}

}  // namespace

Gallery::Gallery(std::string dir, platform::Graphics& graphics) : dir_(std::move(dir)), graphics_(graphics) {
    std::ifstream index(dir_ + "/index.txt");
    std::string line;
    while (std::getline(index, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Shot shot{line.substr(0, tab), line.substr(tab + 1), {}};
        std::string err;
        ImagePtr img = graphics_.loadPicture(dir_ + "/" + shot.file, &err);
        // thumbnail() reads a full stage of pixels, so a picture of another size must not reach
        // it. Such a shot, or one that fails to load, stays in the list without a thumbnail and
        // keeps its number.
        if (img && img->w == Stage::kWidth && img->h == Stage::kHeight) shot.thumb = thumbnail(*img);
        shots_.push_back(std::move(shot));
    }
}

std::string Gallery::viewPath() const {
    const Clip* root = stage_ ? stage_->root() : nullptr;
    if (!root) return "(no game)";
    std::string path = root->currentLabel();
    if (path.empty()) path = "frame " + std::to_string(root->currentFrame());
    // Close-ups are looked for only under a shown holder; a hidden one may still have hotspots
    // standing on frame 2.
    if (const Clip* holder = root->child("holder"); holder && shown(*holder)) openCloseUps(*holder, path);
    for (const Overlay& o : kOverlays) {
        const Clip* c = root->child(o.child);
        if (!c || !shown(*c)) continue;
        path += std::string(" + ") + o.name;
        if (o.page) path += " " + std::to_string(c->currentFrame());
    }
    if (const Clip* ending = root->child("nMc"); ending && ending->currentFrame() == 2)
        if (const Clip* ins = ending->child("ins"); ins && ins->currentFrame() > 1)
            path += " + ending from frame " + std::to_string(stageStart(*ins));
    if (std::string cover = cover_ ? cover_() : ""; !cover.empty()) path += " + " + cover;
    return path;
}

// Every picture drawn now was made and has ink.
std::string Gallery::faultsOf(const Clip& c) const {
    if (!c.visible() || c.alpha() <= 0) return "";
    if (c.kind() == Clip::Kind::Picture && !c.picture().empty()) {
        // A picture wholly off the stage is not drawn where the player can see it, so its image is
        // not asked for.
        if (c.stageBounds().intersected({0, 0, double(Stage::kWidth), double(Stage::kHeight)}).empty()) return "";
        ImagePtr img = stage_->pictureImage(c);
        if (!img || img->empty()) return "picture " + c.picture() + " of " + c.path() + " is missing\n";
        if (SoftwareRenderer::inkOf(*img).empty()) return "picture " + c.picture() + " of " + c.path() + " is empty\n";
        return "";
    }
    std::string out;
    for (const auto& ch : c.children()) out += faultsOf(*ch);
    return out;
}

std::string Gallery::look(const Image& frame) {
    if (!stage_ || !stage_->root()) return "";
    // Faults are gathered before the comparison, so they are returned even when the frame adds no
    // shot.
    std::string faults = faultsOf(*stage_->root());
    const std::string view = viewPath();
    if (!faults.empty()) faults = "in view " + view + ":\n" + faults;
    std::vector<Rect> ticking;
    for (const char* name : kTicking)
        if (const Clip* c = stage_->root()->child(name); c && shown(*c)) ticking.push_back(c->stageBounds());
    // The comparison is with the last kept frame, not the last one looked at. A picture that
    // returns after a different one is therefore kept again, under its own number.
    if (!last_.empty() && sameApartFrom(last_, frame, ticking)) return faults;
    // Set before saving: if the write fails, the error is reported once and the unchanged picture
    // is not tried again.
    last_ = frame;
    char name[32];
    // Numbers follow the count of shots, including those loaded from the index, so dropping an
    // entry from shots_ would make a later file overwrite an existing one.
    std::snprintf(name, sizeof name, "shot_%03zu.png", shots_.size() + 1);
    std::string err;
    if (!graphics_.savePng(frame, dir_ + "/" + name, &err)) return faults + "cannot write " + name + ": " + err + "\n";
    shots_.push_back({name, view, thumbnail(frame)});
    return faults;
}

// Several shots can share a view name, so this can be less than the number of pictures.
size_t Gallery::views() const {
    std::set<std::string> v;
    for (const Shot& s : shots_) v.insert(s.view);
    return v.size();
}

bool Gallery::finish(std::string* error) {
    std::ofstream index(dir_ + "/index.txt");
    for (const Shot& s : shots_) index << s.file << '\t' << s.view << '\n';
    if (!index) {
        *error = "cannot write " + dir_ + "/index.txt";
        return false;
    }
    const int cellW = kTileW + kGap, cellH = kTileH + kLabelH + kGap;
    // Rounds up: 23 shots in 10 columns need 3 rows. With no shots the sheet still gets one blank
    // row.
    const int rows = static_cast<int>((shots_.size() + kColumns - 1) / kColumns);
    Image sheet(kColumns * cellW + kGap, std::max(1, rows) * cellH + kGap, 0xFF1C2430);
    TextStyle label;
    label.size = 11;
    label.color = 0xE8EEF4;
    label.width = kTileW;
    // Without a stage there is no font, and the sheet is made without labels; a label that fails
    // to render does not fail finish() either.
    const std::string font = stage_ ? stage_->content().fontPath(label.font) : "";
    for (size_t i = 0; i < shots_.size(); ++i) {
        // Shot 12, counting from 0, lands in column 2 of row 1.
        const int x = kGap + static_cast<int>(i % kColumns) * cellW, y = kGap + static_cast<int>(i / kColumns) * cellH;
        if (!shots_[i].thumb.empty()) SoftwareRenderer::compositeOver(sheet, shots_[i].thumb, x, y, 1.0);
        std::string err;
        ImagePtr text = font.empty() ? nullptr
                        : graphics_.renderText(font, label, std::to_string(i + 1) + "  " + shots_[i].view, 1.0, &err);
        if (text) SoftwareRenderer::compositeOver(sheet, *text, x, y + kTileH + 2, 1.0);
    }
    std::string err;
    if (!graphics_.savePng(sheet, dir_ + "/sheet.png", &err)) {
        *error = "cannot write " + dir_ + "/sheet.png: " + err;
        return false;
    }
    return true;
}

}  // namespace qv::driver
