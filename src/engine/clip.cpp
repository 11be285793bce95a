/*
 * Keeps a tree of nodes that have a place, a frame counter, touch handlers and something to show,
 * and builds part of that tree from class definitions. Frame changes end in arriveAt, which
 * records the frame, lets syncContentChildren drop and build the children whose runs end or begin
 * there, then runs the frame's script. A built child of kind Movie enters its first frame within
 * the same call, so whole subtrees appear at once. Changes travel up through markDirty or
 * markMoved to the stage. Scripts and handlers may alter the tree meanwhile, so a clip must be
 * owned by a shared_ptr before it enters a frame.
 */
#include "clip.h"

#include <algorithm>
#include <cmath>

#include "stage.h"

namespace qv {

namespace {
// className returns a reference, so a clip without a class needs a string that outlives the call.
const std::string kNoClass;
}

// The frame counter stays at 0 and no content children are built here: arriveAt calls
// shared_from_this, which needs a shared_ptr that already owns the clip. Whoever makes a clip has
// it enter frame 1 afterwards, as syncContentChildren does.
Clip::Clip(std::string name, const ClassDef* def, Stage* stage, Kind kind)
    : name_(std::move(name)), def_(def), stage_(stage), kind_(kind) {
    if (stage_) {
        serial_ = stage_->nextSerial();
        bornTick_ = stage_->tickCount();
    }
    if (def_) {
        hit_ = def_->hit;
        // A class that is not touchable turns off both switches, the clip's own and the one for
        // its children; scripts can turn each on again.
        if (!def_->touchable) touchable_ = childrenTouchable_ = false;
    }
}

Clip::~Clip() {
    // Another ClipPtr may keep a child alive longer than its parent, and parent_ is a plain
    // pointer, so it is cleared here rather than left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::className() const { return def_ ? def_->name : kNoClass; }

// ---- tree -------------------------------------------------------------------------------

Clip* Clip::child(std::string_view n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

Clip* Clip::findClass(std::string_view cls) {
    if (className() == cls) return this;
    for (auto& c : children_)
        if (Clip* r = c->findClass(cls)) return r;
    return nullptr;
}

// Walks from this clip, one segment at a time. A plain segment names a direct child; "@Door"
// searches for the class Door at any depth, the current clip included. Empty segments are skipped,
// so "a//b" equals "a/b" and a leading slash still starts at this clip, not at the root. A segment
// that finds nothing ends the walk with null.
Clip* Clip::descendant(std::string_view path) {
    Clip* cur = this;
    size_t pos = 0;
    // The end position itself is allowed: for "a/" the second round has pos 2, equal to the size,
    // where substr gives an empty segment and the walk ends on a.
    while (cur && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (!seg.empty()) {
            if (seg[0] == '@') cur = cur->findClass(seg.substr(1));
            else cur = cur->child(seg);
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return cur;
}

bool Clip::isAncestorOf(const Clip* other) const {
    for (const Clip* c = other; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

bool Clip::onStage() const {
    if (!stage_ || !stage_->root()) return false;
    return stage_->root()->isAncestorOf(this);
}

int Clip::childIndex(const Clip* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

void Clip::addChild(ClipPtr c) { insertChild(std::move(c), static_cast<int>(children_.size())); }

void Clip::insertChild(ClipPtr c, int index) {
    // Putting a clip under itself or under one of its own descendants would close a loop, and the
    // walks along parent_ would not end.
    if (!c || c.get() == this || c->isAncestorOf(this)) return;
    if (c->parent_) {
        // Moving a clip between parents keeps what it owns.
        Clip* old = c->parent_;
        int i = old->childIndex(c.get());
        if (i >= 0) old->children_.erase(old->children_.begin() + i);
        // The old parent's slot forgets the instance but is marked as removed by script. Without
        // the mark, syncContentChildren would build a second copy on the next frame of the same
        // run.
        if (c->slotOf_ >= 0 && c->slotOf_ < static_cast<int>(old->slots_.size()))
            old->slots_[c->slotOf_] = Slot{{}, true};
        c->slotOf_ = -1;
        old->markDirty();
    }
    // Clamped after the removal above, since a move within one parent shortens the list. With
    // children A, B, C, inserting A at 3 first leaves B, C, then 3 becomes 2 and the result is B,
    // C, A.
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    c->parent_ = this;
    children_.insert(children_.begin() + index, std::move(c));
    markDirty();
}

ClipPtr Clip::removeChild(Clip* c) {
    int i = childIndex(c);
    if (i < 0) return nullptr;
    // The list may hold the last reference, so this copy keeps the clip alive until it is handed
    // back.
    ClipPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    // Tells syncContentChildren not to build the child again during this run. When the run itself
    // ends, that method resets slotOf_ first, so the mark is not set.
    if (c->slotOf_ >= 0 && c->slotOf_ < static_cast<int>(slots_.size()))
        slots_[c->slotOf_].removedByScript = true;
    c->parent_ = nullptr;
    markDirty();
    // Comes last, so the stage is told about a clip that already has no parent and is out of the
    // list.
    c->detached();
    return keep;
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Clip::setChildIndex(Clip* c, int index) {
    int i = childIndex(c);
    if (i < 0) return;
    index = std::clamp(index, 0, static_cast<int>(children_.size()) - 1);
    if (i == index) return;
    ClipPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, keep);
    markDirty();
}

// The root's own name is left out: a clip b inside a inside the root gives "/a/b", and a clip
// without a parent gives "/".
std::string Clip::path() const {
    if (!parent_) return "/";
    std::string p;
    for (const Clip* c = this; c->parent_; c = c->parent_) p = "/" + c->name_ + p;
    return p;
}

void Clip::detached() {
    // Children are reported before their parent. The size is read anew each round, so the loop
    // stays within the list if the stage's call changes it.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->detached();
    if (stage_) stage_->clipDetached(this);
}

// ---- display properties -----------------------------------------------------------------

void Clip::markDirty() {
    // Bumping the whole chain lets contentVersion of one clip answer whether something below it
    // changed, without a walk through its subtree.
    for (Clip* c = this; c; c = c->parent_) ++c->version_;
    if (stage_) stage_->markDirty();
}

void Clip::markMoved() {
    // Starts at the parent: the clip's own version stays as it was, because its content looks the
    // same in its own coordinates.
    for (Clip* c = parent_; c; c = c->parent_) ++c->version_;
    if (stage_) stage_->markDirty();
}

void Clip::setX(double v) { if (v != x_) { x_ = v; markMoved(); } }
void Clip::setY(double v) { if (v != y_) { y_ = v; markMoved(); } }
void Clip::setScaleX(double v) { if (v != scaleX_) { scaleX_ = v; markMoved(); } }
void Clip::setScaleY(double v) { if (v != scaleY_) { scaleY_ = v; markMoved(); } }
void Clip::setRotation(double v) { if (v != rotation_) { rotation_ = v; markMoved(); } }
void Clip::setAlpha(double v) {
    // Clamped before the comparison, so setting 1.5 on an opaque clip changes nothing and causes
    // no redraw.
    v = std::clamp(v, 0.0, 1.0);
    if (v != alpha_) { alpha_ = v; markMoved(); }
}
void Clip::setVisible(bool v) { if (v != visible_) { visible_ = v; markMoved(); } }

// The right-hand factor applies first: a point is scaled, then rotated, then moved. With x 10,
// scaleX 2 and no rotation, local x 3 lands at 16 in the parent.
Affine Clip::localTransform() const {
    Affine t = Affine::translate(x_, y_);
    if (rotation_ != 0) t = t * Affine::rotate(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scale(scaleX_, scaleY_);
    return t;
}

Affine Clip::worldTransform() const {
    Affine t = localTransform();
    for (const Clip* c = parent_; c; c = c->parent_) t = c->localTransform() * t;
    return t;
}

Point Clip::globalToLocal(Point p) const { return worldTransform().inverse().apply(p); }
Point Clip::localToGlobal(Point p) const { return worldTransform().apply(p); }

// Unites the picture box, the text box, the touch shape and the visible children, each child
// mapped through its own transform. The touch shape counts although it is not drawn.
Rect Clip::bounds() const {
    Rect r;
    if (kind_ == Kind::Picture || image_) r = r.united({0, 0, pw_, ph_});
    if (kind_ == Kind::Text && stage_) {
        ImagePtr img = stage_->pictureImage(*this);
        double rs = stage_->rasterScale();
        // An outline or a shadow reaches m beyond the letters on every side.
        const double m = textLookMargin(textLookOf(textStyle_, rs)) / rs;
        // The text image is in raster pixels with the margin included. At scale 2, an image 220
        // wide with a margin of 10 pixels gives m = 5 and w = 110 - 10 = 100, and the box then
        // runs from -5 to 105. A width set in the style wins over the measured one.
        double w = textStyle_.width > 0 ? textStyle_.width : (img ? img->w / rs - 2 * m : 0);
        double h = img ? img->h / rs - 2 * m : textStyle_.size * 1.2;
        r = r.united({-m, -m, w + 2 * m, h + 2 * m});
    }
    if (hit_.kind == HitArea::Kind::Rect || hit_.kind == HitArea::Kind::Circle || hit_.kind == HitArea::Kind::Polygon)
        r = r.united(hit_.bounds());
    for (auto& c : children_) {
        if (!c->visible_) continue;
        Rect cb = c->bounds();
        if (!cb.empty()) r = r.united(c->localTransform().mapRect(cb));
    }
    return r;
}

Rect Clip::stageBounds() const {
    Rect b = bounds();
    // A clip with nothing to measure still reports where it is: a rectangle of zero size at its
    // origin.
    if (b.empty()) {
        Point p = localToGlobal({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return worldTransform().mapRect(b);
}

// ---- timeline ---------------------------------------------------------------------------

int Clip::totalFrames() const { return def_ ? def_->frames : 1; }

std::string Clip::currentLabel() const {
    if (!def_) return "";
    for (auto& [label, n] : def_->labels)
        if (n == frame_) return label;
    return "";
}

// An empty label means the number is used. Frames count from 1, so 0 is free to mean unknown, and
// goTo relies on that.
int Clip::frameOf(const FrameRef& f) const {
    if (f.label.empty()) return (f.number >= 1 && f.number <= totalFrames()) ? f.number : 0;
    return def_ ? def_->frameOf(f.label) : 0;
}

void Clip::showFrame(const FrameRef& f) { goTo(f, false); }
void Clip::playFrom(const FrameRef& f) { goTo(f, true); }

void Clip::goTo(const FrameRef& f, bool play) {
    int n = frameOf(f);
    if (!n) {
        if (stage_) stage_->noteError("clip " + path() + " (" + className() + "): no frame " +
                                      (f.label.empty() ? std::to_string(f.number) : "\"" + f.label + "\""));
        return;
    }
    // Set before the frame is entered, so that a stop() or play() in the frame's script has the
    // last word. Going to the frame the clip is already on changes only this flag; its script does
    // not run again.
    playing_ = play;
    arriveAt(n, false);
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

// Scripts are stored by frame number, so one set by label and one set by number for the same frame
// replace each other. Storing a script does not run it, even on the current frame.
void Clip::setFrameScript(int frame, FrameScript script) { scripts_[frame] = std::move(script); }

void Clip::setFrameScript(const std::string& label, FrameScript script) {
    int n = def_ ? def_->frameOf(label) : 0;
    if (!n) {
        if (stage_) stage_->noteError("class " + className() + ": script for unknown label \"" + label + "\"");
        return;
    }
    scripts_[n] = std::move(script);
}

void Clip::advance() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) return;
    // With 3 frames the order is 1, 2, 3, 1. A clip of one frame has returned above, so its script
    // does not run on each tick.
    arriveAt(frame_ >= total ? 1 : frame_ + 1, false);
}

void Clip::arriveAt(int n, bool force) {
    n = std::clamp(n, 1, totalFrames());
    // Force lets a clip enter the frame it is already on, children and script included.
    if (n == frame_ && !force) return;
    ClipPtr keep = shared_from_this();  // a script may remove this clip
    frame_ = n;
    markDirty();
    if (def_) syncContentChildren();
    if (frame_ != n) return;  // a child's script moved this clip's timeline on already
    auto it = scripts_.find(n);
    if (it != scripts_.end()) {
        // Runs a copy, because the script may replace its own entry in scripts_ while it runs.
        FrameScript fn = it->second;
        fn(*this);
    }
}

void Clip::syncContentChildren() {
    const auto& defs = def_->children;
    if (slots_.size() != defs.size()) slots_.resize(defs.size());
    const int n = frame_;
    // Leave the runs that do not hold this frame.
    for (size_t i = 0; i < defs.size(); ++i) {
        bool inRun = defs[i].from <= n && n <= defs[i].to;
        if (inRun) continue;
        if (ClipPtr c = slots_[i].instance.lock()) {
            // The slot is emptied and slotOf_ reset before removeChild, which would otherwise
            // record this as a removal by script.
            slots_[i] = Slot{};
            if (c->parent_ == this) {
                c->slotOf_ = -1;
                removeChild(c.get());
            }
        }
        // Also clears removedByScript: a child that a script took away comes back when the
        // timeline enters its run again.
        slots_[i] = Slot{};
    }
    // Enter the runs that do, building children that are not there yet.
    for (size_t i = 0; i < defs.size(); ++i) {
        if (frame_ != n) return;  // a script of a new child changed this timeline
        const ChildDef& cd = defs[i];
        if (!(cd.from <= n && n <= cd.to)) continue;
        ClipPtr c = slots_[i].instance.lock();
        // The instance from the previous frame lives on, so its own timeline and what scripts set
        // on it carry over. Only keyed children are placed anew.
        if (c && c->parent_ == this) {
            if (!cd.keys.empty()) applyKeys(i, *c);
            continue;
        }
        if (slots_[i].removedByScript) continue;
        // Depth: below the first content child of a later entry.
        int at = 0;
        // Children added by scripts have slot -1 and do not move the position. For entry 1 among
        // slots 0, -1, 2 the result is 2, just below slot 2; among 0, -1 it is 1, below the
        // script's child.
        for (size_t k = 0; k < children_.size(); ++k) {
            int s = children_[k]->slotOf_;
            if (s > static_cast<int>(i)) { at = static_cast<int>(k); break; }
            if (s >= 0) at = static_cast<int>(k) + 1;
        }
        ClipPtr made;
        if (!cd.picture.empty()) {
            made = std::make_shared<Clip>(cd.name, nullptr, stage_, Kind::Picture);
            made->picture_ = cd.picture;
            made->pw_ = cd.w;
            made->ph_ = cd.h;
        } else if (cd.text) {
            made = std::make_shared<Clip>(cd.name, nullptr, stage_, Kind::Text);
            made->textStyle_ = *cd.text;
            made->text_ = cd.textValue;
        } else {
            const ClassDef* cdef = cd.className.empty() ? nullptr : stage_->content().find(cd.className);
            made = std::make_shared<Clip>(cd.name, cdef, stage_, Kind::Movie);
        }
        // Points into the class's own list of children, so that list must stay unchanged in memory
        // as long as the clip lives.
        made->placement_ = &cd;
        made->slotOf_ = static_cast<int>(i);
        made->x_ = cd.x;
        made->y_ = cd.y;
        made->scaleX_ = cd.scaleX;
        made->scaleY_ = cd.scaleY;
        made->rotation_ = cd.rotation;
        made->alpha_ = cd.alpha;
        made->visible_ = cd.visible;
        // A touch area given where the child is placed overrides the one its class brought in
        // through the constructor.
        if (cd.hit.kind != HitArea::Kind::None) made->hit_ = cd.hit;
        if (!cd.keys.empty()) applyKeys(i, *made);
        slots_[i].instance = made;
        slots_[i].removedByScript = false;
        made->parent_ = this;
        children_.insert(children_.begin() + at, made);
        // By now the child is in its slot and in the tree, so its scripts can reach parent and
        // siblings. Entering is forced, so that frame 1 is carried out even if clipBuilt already
        // left the clip there.
        if (made->kind_ == Kind::Movie) {
            if (stage_) stage_->clipBuilt(*made);
            made->arriveAt(1, true);
        }
    }
    markDirty();
}

// Writes the position, scale, rotation, opacity and visibility of a keyed child for this clip's
// current frame. Properties without a key return to their placement value, so what a script sets
// on them lasts only until this clip changes frame within the run.
void Clip::applyKeys(size_t defIndex, Clip& c) {
    const ChildDef& cd = def_->children[defIndex];
    const int n = frame_;
    // Each property interpolates between the keys that set it; the placement counts as a key
    // at the start of the run.
    auto track = [&](double base, std::optional<double> KeyFrame::*field) -> double {
        int f0 = cd.from;
        double v0 = base;
        for (auto& k : cd.keys) {
            if (!(k.*field)) continue;
            if (k.frame <= n) { f0 = k.frame; v0 = *(k.*field); continue; }
            // Placed at x 0 from frame 1, with a key x 100 at frame 11, frame 6 gives t = 5/10 and
            // x 50. The divisor is above 0, since k.frame > n and n is at least f0. After the last
            // key its value holds.
            double t = static_cast<double>(n - f0) / (k.frame - f0);
            return v0 + (*(k.*field) - v0) * t;
        }
        return v0;
    };
    c.x_ = track(cd.x, &KeyFrame::x);
    c.y_ = track(cd.y, &KeyFrame::y);
    c.scaleX_ = track(cd.scaleX, &KeyFrame::scaleX);
    c.scaleY_ = track(cd.scaleY, &KeyFrame::scaleY);
    c.rotation_ = track(cd.rotation, &KeyFrame::rotation);
    c.alpha_ = std::clamp(track(cd.alpha, &KeyFrame::alpha), 0.0, 1.0);
    bool vis = cd.visible;
    // Visibility does not blend: the last key reached that sets it decides.
    for (auto& k : cd.keys)
        if (k.visible && k.frame <= n) vis = *k.visible;
    c.visible_ = vis;
    c.markMoved();
}

// ---- touches ----------------------------------------------------------------------------

void Clip::on(TouchEvent ev, const std::string& key, TouchHandler h) {
    // New handlers go to the end of the list, and dispatch runs them in that order.
    auto& list = listeners_[ev];
    for (auto& [k, fn] : list)
        if (k == key) return;
    list.emplace_back(key, std::move(h));
}

void Clip::off(TouchEvent ev, const std::string& key) {
    auto it = listeners_.find(ev);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.first == key; }), list.end());
}

void Clip::offAll(TouchEvent ev) { listeners_.erase(ev); }

bool Clip::hasListener(TouchEvent ev, const std::string& key) const {
    auto it = listeners_.find(ev);
    if (it == listeners_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](auto& p) { return p.first == key; });
}

bool Clip::hasListeners(TouchEvent ev) const {
    auto it = listeners_.find(ev);
    return it != listeners_.end() && !it->second.empty();
}

bool Clip::hasListeners() const {
    for (auto& [ev, list] : listeners_)
        if (!list.empty()) return true;
    return false;
}

void Clip::dispatch(TouchEvent ev, const Touch& t) {
    auto it = listeners_.find(ev);
    if (it == listeners_.end() || it->second.empty()) return;
    // A handler may remove this clip from the tree and with it the last other reference.
    ClipPtr keep = shared_from_this();
    auto snapshot = it->second;  // handlers may arm and disarm while running
    for (auto& [key, fn] : snapshot) {
        if (!hasListener(ev, key)) continue;  // disarmed by an earlier handler
        fn(*this, t);
    }
}

// The first matching rule decides: a hidden clip is not hit, a rectangle, circle or polygon
// answers alone without asking the children, and a text counts by its box. Otherwise the picture's
// pixels are tried, then the children.
bool Clip::hitsShape(Point stagePoint) const {
    if (!visible_) return false;
    Point local = globalToLocal(stagePoint);
    switch (hit_.kind) {
        case HitArea::Kind::Rect:
        case HitArea::Kind::Circle:
        case HitArea::Kind::Polygon: return hit_.contains(local);
        default: break;
    }
    if (kind_ == Kind::Text) {
        Rect b = bounds();
        return b.contains(local);
    }
    if ((kind_ == Kind::Picture || image_) && pw_ > 0 && ph_ > 0 && local.x >= 0 && local.y >= 0 && local.x < pw_ && local.y < ph_) {
        ImagePtr img = stage_ ? stage_->pictureImage(*this) : image_;
        if (img && !img->empty()) {
            // Scales the local position to image pixels: x 50 in a picture 100 wide and 200 pixels
            // across reads column 100. The clamp catches a product that rounds up to the image's
            // width.
            int px = std::clamp(static_cast<int>(local.x / pw_ * img->w), 0, img->w - 1);
            int py = std::clamp(static_cast<int>(local.y / ph_ * img->h), 0, img->h - 1);
            // A fainter pixel is no miss yet: the children below may still be hit.
            if (img->alphaAt(px, py) > 16) return true;
        } else if (!stage_ || !stage_->graphics()) {
            return true;  // no pictures are drawn here (tests without graphics): the box counts
        }
    }
    for (auto& c : children_)
        if (c->hitsShape(stagePoint)) return true;
    return false;
}

// ---- pictures, text, filters ------------------------------------------------------------

void Clip::setPicture(std::string svgPath, double w, double h) {
    picture_ = std::move(svgPath);
    pw_ = w;
    ph_ = h;
    image_.reset();
    // The raster kept here belongs to the old path and would otherwise go on being shown.
    picImage_.reset();
    if (kind_ == Kind::Movie && children_.empty()) kind_ = Kind::Picture;
    markDirty();
}

void Clip::setImage(ImagePtr img) {
    image_ = std::move(img);
    imageId_ = stage_ ? stage_->newImageId() : 0;
    // Without a size set earlier, one image pixel counts as one unit; a size from setPicture or an
    // earlier image is kept and the new image takes that box.
    if (image_ && pw_ == 0 && ph_ == 0) {
        pw_ = image_->w;
        ph_ = image_->h;
    }
    markDirty();
}

void Clip::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    // The edition tells that the rendered text kept with the clip is out of date; equal text
    // returns above and keeps that image valid.
    ++textEdition_;
    markDirty();
}

void Clip::setTextStyle(TextStyle s) {
    textStyle_ = std::move(s);
    ++textEdition_;
    markDirty();
}

void Clip::setFilters(std::vector<Filter> f) {
    filters_ = std::move(f);
    markDirty();
}

void Clip::startIris(double durationMs, bool reveal, Easing easing) {
    irisReveal_ = reveal;
    // Progress of 0 or more marks an iris as running, so a new iris starts over even while another
    // one runs.
    irisProgress_ = 0;
    if (stage_) stage_->startIris(this, durationMs, easing);
    markDirty();
}

// Numbers convert, 0 to false and others to true; a string gives the default. A key first touched
// through var() without an assignment holds false, the variant's first alternative, so the default
// no longer applies to it.
bool Clip::boolVar(const std::string& key, bool dflt) const {
    auto it = vars_.find(key);
    if (it == vars_.end()) return dflt;
    if (auto b = std::get_if<bool>(&it->second)) return *b;
    if (auto d = std::get_if<double>(&it->second)) return *d != 0;
    return dflt;
}

double Clip::numVar(const std::string& key, double dflt) const {
    auto it = vars_.find(key);
    if (it == vars_.end()) return dflt;
    if (auto d = std::get_if<double>(&it->second)) return *d;
    if (auto b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return dflt;
}

}  // namespace qv
