#pragma once
// SnowEffect: falling snow seen in depth, as a ready display component.
//
// 32 layers of flakes, from large, fast, blurred ones in front (layer 31 is drawn last) to
// small, slow, sharp ones far away, drift sideways under `wind` and fall under `gravity`.
// Optionally a sequence of background pictures is shown behind the snow, each fading in over
// the previous one. The component runs itself once per displayed frame through a per-frame
// listener owned by its clip, so it stops when the clip leaves the stage.
//
// Placing it on a screen: bindSnowEffect(stage) registers the content class "SnowEffect";
// the content defines that class (one frame, no children) and a screen places it as a child
// with its parameters, e.g.
//
//   {"name": "snow", "class": "SnowEffect", "frames": [2, 2],
//    "params": {"numOfFlakes": 1200, "gravity": 0.5, "wind": 0.1}}
//
// Keys of "params" (all optional): numOfFlakes, blurCoeff, flakeSamples (picture names under
// pictures/), transitionDuration, wind, gravity, seed. When the child is built its frame 1
// script removes whatever the content placed inside it, takes the parameters and builds.
//
// In code: SnowEffect::attach(clip, stage), set the public parameters, then
// setComponentInspectorSetting(false) to build.
//
// Flakes are kept in flat arrays and drawn through one draw hook on the flake container; each
// flake's pre-rendered image is drawn with its top-left corner at the flake's position.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clip.h"
#include "engine/image.h"

namespace qv {

class Stage;

// One picture of a background sequence.
struct SnowBackground {
    std::string url;                 // picture path under the content's pictures/ folder (or absolute)
    std::optional<double> duration;  // seconds on screen; missing or not above 3 means 10
    std::optional<double> wind;      // written to the component's wind (a tween) when shown
    std::optional<double> gravity;   // the same for gravity
};

class SnowEffect : public Behaviour {
public:
    static constexpr int kLayers = 32;
    static constexpr int kNearLayers = 8;    // layers 0..7 move every frame
    static constexpr int kTweenFrames = 72;  // wgTweenDur
    static constexpr double kWrap = -16;     // where a flake re-enters at the top or left
    static constexpr double kDefaultRadius = 5;
    static constexpr uint32_t kFaintestAlpha = 2;  // a flake's pixels this faint or fainter are clear

    // Speed factor of layer d: 6.0 for layer 0 down to 0.489 for layer 31.
    static double layerSpeed(int d) { return 330.0 / (55.0 + 20.0 * d); }
    // Blur radius of layer d for a blur coefficient.
    static double layerBlur(int d, double coeff) { return d <= 6 ? coeff * (14 - 2 * d) : 2 * coeff; }

    // Makes the component on `holder` (stored as its behaviour) at the stage size, scale 1,
    // with the children placed there removed. Not built yet.
    static SnowEffect& attach(Clip& holder, Stage& stage);

    SnowEffect(Clip& holder, Stage& stage);
    SnowEffect(const SnowEffect&) = delete;
    SnowEffect& operator=(const SnowEffect&) = delete;

    // Parameters, read when the component is built.
    int numOfFlakes = 1000;        // total asked for; replaced by the count per layer at build
    double blurCoeff = 0.4;
    std::vector<std::string> flakeSamples;  // empty: one default shape (a white circle)
    double transitionDuration = 2;  // seconds of a background's fade-in
    uint32_t seed = std::random_device{}();

    // Takes the parameters from a placement's params object; throws ContentError on a bad key
    // or value (the message names `where` and the field).
    void configure(const nlohmann::json& params, const std::string& where);

    // What the content class's frame 1 does: removes what the content placed inside the
    // component, takes the placement's params and builds (once).
    void buildFromPlacement();

    // false builds the component (once); true does nothing.
    void setComponentInspectorSetting(bool v);
    bool built() const { return built_; }

    // Before the build these set the starting value; afterwards they start a 72-frame tween.
    double wind() const { return wind_; }
    double gravity() const { return gravity_; }
    void setWind(double v);
    void setGravity(double v);

    // The current size; writing records a requested size, applied on the next frame.
    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double v) { reqWidth_ = v; }
    void setHeight(double v) { reqHeight_ = v; }
    double requestedWidth() const { return reqWidth_; }
    double requestedHeight() const { return reqHeight_; }

    // Starts or replaces the background sequence (from its first entry); without a list it
    // shows the next entry of the current one.
    void load(std::optional<std::vector<SnowBackground>> list = std::nullopt);
    // Reads a list of entries ({"url", "duration", "wind", "gravity"}); fields that are not
    // numbers count as missing.
    static std::vector<SnowBackground> backgroundsFromJson(const nlohmann::json& list);

    // One frame update (run by the per-frame listener; public for tests and benchmarks).
    void update();

    // Inspection
    int flakesPerLayer() const { return perLayer_; }
    int flakeCount() const { return perLayer_ * kLayers; }
    int sampleCount() const { return sampleCount_; }
    const ImagePtr& flakeImage(int layer, int sample) const;  // flakeBmpd[layer * count + sample]
    double flakeX(int layer, int i) const;
    double flakeY(int layer, int i) const;
    std::span<const double> flakeInfo(int layer) const;  // the drift values of a layer
    // Puts a flake somewhere with a given drift (tests and tools).
    void placeFlake(int layer, int i, double x, double y, double drift);
    int ticker() const { return ticker_; }
    int tweenStepsLeft() const { return wgTweenCnt_; }
    int loadCnt() const { return loadCnt_; }
    int loadId() const { return loadId_; }
    int transitionCnt() const { return transitionCnt_; }
    const std::vector<SnowBackground>& loadList() const { return loadList_; }

    Clip& holder() const { return holder_; }
    Clip* backgroundHolder() const { return bgHolder_.get(); }
    Clip* stillPicture() const { return bgLoader_.get(); }
    Clip* pictureLoader() const { return loader_.get(); }  // null before the first entry
    Clip* flakeContainer() const { return container_.get(); }

private:
    struct Field;  // the flake arrays and images, shared with the draw hook

    void build();
    void removePlacedChildren();
    ClipPtr showPicture(const ClipPtr& clip, ImagePtr img);
    void fitLoader();
    void keepLoadedPicture();
    void startLoad(const std::string& url);
    void loadSucceeded(ImagePtr picture);
    void loadFailed(const std::string& error);

    Clip& holder_;
    Stage& stage_;
    bool built_ = false;
    int perLayer_ = 0;
    int sampleCount_ = 0;
    std::shared_ptr<Field> field_;

    double width_, height_, reqWidth_, reqHeight_;
    int ticker_ = 0;
    double wind_ = 0, gravity_ = 0.4;
    double wind0_ = 0, gravity0_ = 0, wind1_ = 0, gravity1_ = 0;
    int wgTweenCnt_ = 0;

    ClipPtr bgHolder_, bgLoader_, loader_, container_;
    std::vector<SnowBackground> loadList_;
    int loadId_ = 0;
    int loadCnt_ = 0;
    int transitionCnt_ = -1;
};

// Registers the content class "SnowEffect" with the stage.
void bindSnowEffect(Stage& stage);

}  // namespace qv
