#pragma once
// Clip definitions loaded from a content folder (JSON files under clips/, SVG pictures under
// pictures/), validated at load: every error names the file, the class and the field.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geometry.h"

namespace qv {

// Where a clip takes touches. None means "the opaque pixels of its pictures".
struct HitArea {
    enum class Kind { None, Rect, Circle, Polygon, Pixels } kind = Kind::None;
    Rect rect;                  // Rect
    Point centre; double radius = 0;  // Circle
    std::vector<Point> points;  // Polygon
    bool contains(Point local) const;
    Rect bounds() const;
};

struct TextStyle {
    std::string font = "Quicksand-Medium.ttf";  // a file in the content's fonts/ folder
    double size = 18;
    uint32_t color = 0xFFFFFF;
    std::string align = "left";  // left, center, right
    double width = 0;            // box width in stage pixels; 0 = as wide as the text
    bool bold = false;
    double outlineWidth = 0;       // an outline this many stage pixels wide around the letters; 0: none
    uint32_t outlineColor = 0x000000;
    double shadowAlpha = 0;        // a shadow of the letters under everything; 0: none
    uint32_t shadowColor = 0x000000;
    double shadowX = 0, shadowY = 0;  // where the shadow lies, in stage pixels from the letters
};

// One value of a child at a keyframe; unset fields keep the placement's value.
struct KeyFrame {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
};

// A child placed by the content on a run of frames [from, to] of its parent.
struct ChildDef {
    std::string name;         // instance name ("" for anonymous pictures)
    std::string className;    // class of the child; "" for a plain one-frame holder
    std::string picture;      // SVG path relative to pictures/ (a picture child)
    std::optional<TextStyle> text;  // a text field child
    std::string textValue;
    int from = 1, to = 1;
    double x = 0, y = 0, w = 0, h = 0;  // w, h: drawn size of a picture (0 = its own size)
    double scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    HitArea hit;
    std::vector<KeyFrame> keys;  // sorted by frame; interpolated linearly between keys
    nlohmann::json params;       // parameters for the child's class binder (an object or null)
};

struct ClassDef {
    std::string name;
    std::string file;  // the JSON file that defined it, for messages
    int frames = 1;
    std::map<std::string, int> labels;
    HitArea hit;
    bool touchable = true;          // false: instances take no touches, nor do their children
    std::vector<ChildDef> children;  // in depth order (first is at the back)

    int frameOf(const std::string& label) const;  // 0 if absent
};

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures over this size are refused at load, with the file, class and field: the time to
// draw one grows with its file, and the game's own are a few KB.
constexpr size_t kMaxPictureBytes = 1u << 20;

// Bounds of what an instance of a class builds, checked at load with the file and the class:
// classes nested in classes at most this deep, and at most this many clips in one instance
// (the children of all its frames counted, as if all were shown at once). The game's own
// content nests 6 deep and its largest instance holds under 900 clips.
constexpr size_t kMaxNesting = 32;
constexpr size_t kMaxClipsPerInstance = 20000;
// A picture is drawn at most this many pixels wide or high, on the stage (checked at load) and
// on the device (checked before it is rasterised).
constexpr int kMaxPictureSide = 8192;

// An SVG's opening <svg> tag is read only within this many bytes.
constexpr size_t kMaxSvgTagBytes = 4096;

// An SVG's own size, from the width and height (or the viewBox) of its <svg> tag wherever in
// the text it stands; false if it gives none.
bool svgSizeOf(const std::string& text, double& w, double& h);

// What the code relies on for a class, checked against the content at load.
struct Expectation {
    std::string className;
    int frames = 0;                    // 0 = any
    std::vector<std::string> labels;   // must be defined
    std::vector<std::string> children; // instance names that must be placed on some frame
};

class ContentLibrary {
public:
    // Loads every clips/*.json under `folder`; throws ContentError naming file, class and field.
    // Fonts are looked up in fontFolder, by default the content's own fonts/ folder.
    static ContentLibrary load(const std::string& folder, const std::string& fontFolder = "");
    // An empty library whose pictures and fonts are looked up under `folder`.
    explicit ContentLibrary(std::string folder = "") : folder_(std::move(folder)) {}
    // Parses one JSON text as if read from `fileName` (for tests and tools).
    void addJson(const std::string& jsonText, const std::string& fileName);
    // Adds every *.json below a folder of clip definitions (names in messages are relative to
    // `namesFrom`); call validate() after the last addition.
    void addClipsFolder(const std::string& clipsFolder, const std::string& namesFrom);
    // Resolves class references, picture files and their sizes, fonts; throws ContentError.
    void validate();
    // Checks the code's expectations; throws ContentError on the first mismatch.
    void check(const std::vector<Expectation>& expectations) const;

    const ClassDef* find(const std::string& name) const;
    const ClassDef& get(const std::string& name) const;  // throws ContentError
    const std::string& folder() const { return folder_; }
    std::string picturePath(const std::string& picture) const;
    // Pictures whose path starts with `prefix`/ are looked up in `folder` (fixtures in tests).
    void addPictureFolder(const std::string& prefix, const std::string& folder) { pictureFolders_[prefix] = folder; }
    std::string fontPath(const std::string& font) const;
    const std::map<std::string, ClassDef>& classes() const { return classes_; }

private:
    std::string folder_;
    std::string fontFolder_;
    std::map<std::string, std::string> pictureFolders_;
    std::map<std::string, ClassDef> classes_;
};

}  // namespace qv
