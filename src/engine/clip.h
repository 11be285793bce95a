#pragma once
// A clip: a node of the display tree with a timeline of numbered frames, optional labels,
// one optional script per frame, children placed by the content on runs of frames, and
// children added by scripts.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content.h"
#include "draw_list.h"
#include "easing.h"
#include "filters.h"
#include "geometry.h"
#include "image.h"

namespace qv {

class Clip;
class Stage;
using ClipPtr = std::shared_ptr<Clip>;
using ClipRef = std::weak_ptr<Clip>;

// A frame by number or by label.
struct FrameRef {
    int number = 0;
    std::string label;
    FrameRef(int n) : number(n) {}  // NOLINT: implicit on purpose
    FrameRef(const char* l) : label(l) {}  // NOLINT
    FrameRef(std::string l) : label(std::move(l)) {}  // NOLINT
};

enum class TouchEvent { Press, Release, Click };

struct Touch {
    Point stage;      // where, in stage coordinates
    Clip* target;     // the topmost touchable clip that was hit
};

using FrameScript = std::function<void(Clip& self)>;
using TouchHandler = std::function<void(Clip& self, const Touch& touch)>;

// Per-instance values that scripts attach to a clip (the `select`, `num`, `ind` of a hotspot).
using Value = std::variant<bool, double, std::string>;

// The base of what code keeps on a clip for its scripts (a room's hotspot protocol, a puzzle's
// state); the clip owns it.
class Behaviour {
public:
    virtual ~Behaviour() = default;
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    enum class Kind { Movie, Picture, Text };

    Clip(std::string name, const ClassDef* def, Stage* stage, Kind kind = Kind::Movie);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& className() const;
    const ClassDef* def() const { return def_; }
    Kind kind() const { return kind_; }
    Stage* stage() const { return stage_; }
    // The content entry that placed this clip (its position, params), or null if a script made it.
    const ChildDef* placement() const { return placement_; }

    // Tree
    Clip* parent() const { return parent_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    Clip* child(std::string_view instanceName) const;   // first child of that name, or null
    Clip* findClass(std::string_view className);        // depth-first, itself included
    Clip* descendant(std::string_view slashPath);       // "a/b/c" by instance names
    bool isAncestorOf(const Clip* other) const;         // true also for itself
    bool onStage() const;                               // attached under the stage's root
    int childIndex(const Clip* c) const;                // -1 if not a child
    void addChild(ClipPtr c);
    void insertChild(ClipPtr c, int index);
    ClipPtr removeChild(Clip* c);     // detaches; owned timers, tweens and listeners are cancelled
    void removeFromParent();
    void setChildIndex(Clip* c, int index);
    void raiseToTop(Clip* c) { setChildIndex(c, static_cast<int>(children_.size()) - 1); }
    std::string path() const;          // "/"-separated instance names from the root

    // Display properties
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x); setY(y); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    Affine localTransform() const;
    Affine worldTransform() const;     // local -> stage
    Point globalToLocal(Point stagePoint) const;
    Point localToGlobal(Point local) const;
    Rect bounds() const;               // of everything drawn, in local coordinates
    Rect stageBounds() const;          // the same in stage coordinates

    // Timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;  // the label of the current frame, or ""
    int frameOf(const FrameRef& f) const;  // 0 if unknown
    bool isPlaying() const { return playing_; }
    void showFrame(const FrameRef& f);  // enter and stop
    void playFrom(const FrameRef& f);   // enter and play
    void play();
    void stop();
    void setFrameScript(int frame, FrameScript script);
    void setFrameScript(const std::string& label, FrameScript script);
    // Advances one frame if playing (wrapping at the last frame); used by the stage's tick.
    void advance();

    // Touches
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }                     // the clip's own switch
    bool childrenTouchable() const { return childrenTouchable_; }
    void setChildrenTouchable(bool v) { childrenTouchable_ = v; }     // the switch for all children
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v) { handCursor_ = v; }
    // Listeners are kept under a key: arming a key twice keeps the first handler.
    void on(TouchEvent ev, const std::string& key, TouchHandler h);
    void off(TouchEvent ev, const std::string& key);
    void offAll(TouchEvent ev);
    bool hasListener(TouchEvent ev, const std::string& key) const;
    bool hasListeners() const;
    bool hasListeners(TouchEvent ev) const;
    void dispatch(TouchEvent ev, const Touch& t);  // runs this clip's handlers of ev
    const HitArea& hitArea() const { return hit_; }
    void setHitArea(HitArea h) { hit_ = std::move(h); }
    // Does the point (stage coordinates) fall on this clip's own touch area or, without one,
    // on any opaque pixel of its pictures and children?
    bool hitsShape(Point stagePoint) const;

    // Pictures and text
    const std::string& picture() const { return picture_; }
    void setPicture(std::string svgPath, double w, double h);  // also makes the clip a picture
    void setImage(ImagePtr img);  // a picture made in code (e.g. pre-rendered flakes)
    const ImagePtr& image() const { return image_; }
    double pictureWidth() const { return pw_; }
    double pictureHeight() const { return ph_; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextStyle& textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle s);

    // A clip that draws itself in code (many small pictures moved every frame): the hook adds
    // its items to the list, given the clip's stage transform and opacity. Touches ignore it.
    using DrawHook = std::function<void(const Affine& world, double alpha, DrawList& out)>;
    void setDrawHook(DrawHook h) { drawHook_ = std::move(h); markDirty(); }
    const DrawHook& drawHook() const { return drawHook_; }

    // The clip (its pictures and children) is seen and touched only inside this rectangle of
    // its parent's coordinates: a fixed window through which scrolled content moves.
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; markDirty(); }
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    // Filters and transitions
    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> f);
    // An iris: the clip is seen through a circle from its centre, growing from 0 to cover it
    // (reveal) or shrinking to 0 (hide), over durationMs on the engine clock.
    void startIris(double durationMs, bool reveal, Easing easing);
    double irisProgress() const { return irisProgress_; }  // <0 when no iris runs
    bool irisReveal() const { return irisReveal_; }

    // Script values
    Value& var(const std::string& key) { return vars_[key]; }
    bool hasVar(const std::string& key) const { return vars_.count(key) != 0; }
    bool boolVar(const std::string& key, bool dflt = false) const;
    double numVar(const std::string& key, double dflt = 0) const;
    // A behaviour object that the class's scripts keep their state in; freed with the clip.
    // behaviour<T>() is null unless the clip's behaviour is a T.
    template <class T> T* behaviour() const { return dynamic_cast<T*>(behaviour_.get()); }
    void setBehaviour(std::shared_ptr<Behaviour> b) { behaviour_ = std::move(b); }

    // Engine bookkeeping
    uint64_t serial() const { return serial_; }
    uint64_t bornTick() const { return bornTick_; }
    uint64_t contentVersion() const { return version_; }  // bumps on any visible change below
    void markDirty();   // the clip's own look changed: it and its ancestors redraw
    void markMoved();   // the clip moved within its parent: only the ancestors' look changed

private:
    friend class Stage;
    void goTo(const FrameRef& f, bool play);
    void arriveAt(int n, bool force);
    void syncContentChildren();
    void applyKeys(size_t defIndex, Clip& c);
    void detached();  // the clip and its subtree left the stage

    std::string name_;
    const ClassDef* def_;
    Stage* stage_;
    Kind kind_;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    // Content children: per ChildDef of the class, the living instance (if any).
    struct Slot { ClipRef instance; bool removedByScript = false; };
    std::vector<Slot> slots_;
    int slotOf_ = -1;
    const ChildDef* placement_ = nullptr;  // which slot of the parent's class placed this clip; -1 = added by a script

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    int frame_ = 0;
    bool playing_ = false;
    bool touchable_ = true, childrenTouchable_ = true, handCursor_ = false;
    std::map<int, FrameScript> scripts_;
    std::map<TouchEvent, std::vector<std::pair<std::string, TouchHandler>>> listeners_;
    HitArea hit_;
    std::string picture_;
    ImagePtr image_;
    double pw_ = 0, ph_ = 0;
    std::string text_;
    TextStyle textStyle_;
    std::vector<Filter> filters_;
    DrawHook drawHook_;
    std::optional<Rect> clipRect_;
    uint64_t imageId_ = 0;
    // The last rendered text, kept with the clip so a changing text does not grow a cache.
    mutable ImagePtr textImage_;
    mutable uint64_t textImageId_ = 0;
    uint64_t textEdition_ = 0;  // counts changes of the text and its style
    mutable uint64_t textImageEdition_ = UINT64_MAX;  // the edition and scale it was rendered for
    mutable double textImageScale_ = 0;
    // The rasterised picture, shared with the stage's cache, for the raster scale it was made at.
    mutable ImagePtr picImage_;
    mutable uint64_t picImageId_ = 0;
    mutable double picScale_ = 0;
    double irisProgress_ = -1;
    bool irisReveal_ = true;
    std::map<std::string, Value> vars_;
    std::shared_ptr<Behaviour> behaviour_;
    uint64_t serial_ = 0, bornTick_ = 0, version_ = 0;
};

}  // namespace qv
