#include "effects/snow_effect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/content.h"
#include "engine/filters.h"
#include "engine/software_renderer.h"
#include "engine/stage.h"
#include "engine/picture_maker.h"

namespace qv {

namespace {

struct Rgba { float a = 0, r = 0, g = 0, b = 0; };

inline void accumulate(Rgba& acc, uint32_t p, float w) {
    acc.a += w * float(p >> 24);
    acc.r += w * float((p >> 16) & 255);
    acc.g += w * float((p >> 8) & 255);
    acc.b += w * float(p & 255);
}

inline uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Premultiplied source-over of a colour onto a pixel.
inline uint32_t over(uint32_t dst, const Rgba& s) {
    float k = 1.0f - s.a / 255.0f;
    Rgba d;
    accumulate(d, dst, k);
    return packArgb(channel(s.a + d.a), channel(s.r + d.r), channel(s.g + d.g), channel(s.b + d.b));
}

// Where a destination pixel samples the source along one axis: the lower of the two source
// pixels and the weight of the upper one.
struct Tap { int i; float f; };

// Bilinear sample of `src` between the pixels of two taps; transparent outside.
inline void sampleBilinear(const Image& src, Tap u, Tap v, float weight, Rgba& acc) {
    const float w[4] = {(1 - u.f) * (1 - v.f), u.f * (1 - v.f), (1 - u.f) * v.f, u.f * v.f};
    for (int k = 0; k < 4; ++k) {
        const int x = u.i + (k & 1), y = v.i + (k >> 1);
        if (x < 0 || y < 0 || x >= src.w || y >= src.h || w[k] == 0) continue;
        accumulate(acc, src.at(x, y), weight * w[k]);
    }
}

// The taps of `count` destination pixels from `first`, n samples each, for a source placed at
// `offset` with `scale`.
std::vector<Tap> taps(int first, int count, int n, double offset, double scale) {
    std::vector<Tap> out;
    out.reserve(size_t(count) * n);
    for (int p = first; p < first + count; ++p)
        for (int k = 0; k < n; ++k) {
            const double u = (p + (k + 0.5) / n - offset) / scale - 0.5;
            const double fl = std::floor(u);
            out.push_back({int(fl), float(u - fl)});
        }
    return out;
}

// Draws `src` scaled by (sx, sy) with its top-left corner at (tx, ty) over `dst`. Shrinking
// averages several bilinear samples per pixel so that small flakes keep their weight.
void drawScaled(Image& dst, const Image& src, double sx, double sy, double tx, double ty) {
    if (src.empty() || dst.empty() || !(sx > 0) || !(sy > 0)) return;
    int x0 = std::max(0, int(std::floor(tx))), x1 = std::min(dst.w, int(std::ceil(tx + src.w * sx)));
    int y0 = std::max(0, int(std::floor(ty))), y1 = std::min(dst.h, int(std::ceil(ty + src.h * sy)));
    if (x0 >= x1 || y0 >= y1) return;

    if (sx == 1 && sy == 1 && tx == std::floor(tx) && ty == std::floor(ty)) {
        const int ox = int(tx), oy = int(ty);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba s;
                accumulate(s, src.at(x - ox, y - oy), 1);
                dst.at(x, y) = over(dst.at(x, y), s);
            }
        return;
    }

    const int nx = std::clamp(int(std::ceil(1 / sx)), 1, 4), ny = std::clamp(int(std::ceil(1 / sy)), 1, 4);
    const std::vector<Tap> cols = taps(x0, x1 - x0, nx, tx, sx), rows = taps(y0, y1 - y0, ny, ty, sy);
    const float weight = 1.0f / float(nx * ny);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba acc;
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    sampleBilinear(src, cols[size_t(x - x0) * nx + i], rows[size_t(y - y0) * ny + j], weight, acc);
            if (acc.a > 0) dst.at(x, y) = over(dst.at(x, y), acc);
        }
}

// A white disc of radius r centred at (cx, cy), antialiased by supersampling its edge pixels.
void drawDisc(Image& dst, double cx, double cy, double r) {
    if (!(r > 0)) return;
    constexpr int kSub = 8;
    constexpr double kHalfDiagonal = 0.7072;
    int x0 = std::max(0, int(std::floor(cx - r))), x1 = std::min(dst.w, int(std::ceil(cx + r)) + 1);
    int y0 = std::max(0, int(std::floor(cy - r))), y1 = std::min(dst.h, int(std::ceil(cy + r)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = std::sqrt(dx * dx + dy * dy);
            double cover;
            if (d <= r - kHalfDiagonal) {
                cover = 1;
            } else if (d >= r + kHalfDiagonal) {
                cover = 0;
            } else {
                int inside = 0;
                for (int j = 0; j < kSub; ++j)
                    for (int i = 0; i < kSub; ++i) {
                        double px = x + (i + 0.5) / kSub - cx, py = y + (j + 0.5) / kSub - cy;
                        inside += px * px + py * py <= r * r;
                    }
                cover = double(inside) / (kSub * kSub);
            }
            if (cover <= 0) continue;
            Rgba s;
            accumulate(s, premultiply(0xFFFFFF, channel(float(cover * 255))), 1);
            dst.at(x, y) = over(dst.at(x, y), s);
        }
}

}  // namespace

// The flake arrays (layer-major: layer d holds [d * perLayer, (d + 1) * perLayer)) and the
// pre-rendered images. Shared with the draw hook so that the hook never outlives its data.
struct SnowEffect::Field {
    int perLayer = 0;
    int samples = 1;
    std::vector<double> x, y, drift;
    std::vector<ImagePtr> images;  // flakeBmpd: layer * samples + sample
    std::vector<uint64_t> ids;

    void draw(const Affine& world, double alpha, DrawList& out) const {
        out.items.reserve(out.items.size() + x.size());
        // Unscaled, the flakes are drawn at whole pixels: the far ones stay crisp and the
        // renderers take their plain copy path.
        const bool snap = world.axisAligned() && world.a == 1 && world.d == 1;
        for (int d = 0; d < kLayers; ++d) {
            const size_t first = size_t(d) * perLayer;
            const size_t imageBase = size_t(d) * samples;
            int sample = 0;
            for (int i = 0; i < perLayer; ++i) {
                const double fx = x[first + i], fy = y[first + i];
                DrawItem& item = out.items.emplace_back();
                item.image = images[imageBase + sample];
                item.imageId = ids[imageBase + sample];
                item.transform = world;
                item.transform.tx = world.a * fx + world.c * fy + world.tx;
                item.transform.ty = world.b * fx + world.d * fy + world.ty;
                if (snap) {
                    item.transform.tx = std::floor(item.transform.tx + 0.5);
                    item.transform.ty = std::floor(item.transform.ty + 0.5);
                }
                item.alpha = alpha;
                if (++sample == samples) sample = 0;
            }
        }
    }
};

SnowEffect& SnowEffect::attach(Clip& holder, Stage& stage) {
    auto effect = std::make_shared<SnowEffect>(holder, stage);
    SnowEffect& ref = *effect;
    holder.setBehaviour(std::move(effect));
    return ref;
}

SnowEffect::SnowEffect(Clip& holder, Stage& stage)
    : holder_(holder), stage_(stage), field_(std::make_shared<Field>()),
      width_(Stage::kWidth), height_(Stage::kHeight), reqWidth_(Stage::kWidth), reqHeight_(Stage::kHeight) {
    holder_.setScale(1);
    removePlacedChildren();
}

void SnowEffect::removePlacedChildren() {
    while (!holder_.children().empty()) holder_.removeChild(holder_.children().back().get());
}

void SnowEffect::buildFromPlacement() {
    if (built_) return;
    removePlacedChildren();
    if (const ChildDef* placed = holder_.placement()) {
        std::string where = holder_.path();
        if (holder_.parent() && holder_.parent()->def())
            where = holder_.parent()->def()->file + ": class " + holder_.parent()->className() + ", child " + placed->name;
        configure(placed->params, where);
    }
    setComponentInspectorSetting(false);
}

void SnowEffect::configure(const nlohmann::json& params, const std::string& where) {
    if (params.is_null()) return;
    auto fail = [&](const std::string& field, const std::string& what) {
        throw ContentError(where + ": " + field + " " + what);
    };
    if (!params.is_object()) fail("params", "must be an object");
    for (const auto& item : params.items()) {
        const std::string& key = item.key();
        const auto& v = item.value();  // named, not bound: the lambda below captures it
        const std::string field = "params." + key;
        auto number = [&](bool nonNegative) {
            if (!v.is_number() || !std::isfinite(v.get<double>())) fail(field, "must be a number");
            if (nonNegative && v.get<double>() < 0) fail(field, "must not be negative");
            return v.get<double>();
        };
        if (key == "numOfFlakes") {
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1'000'000)
                fail(field, "must be a whole number from 0 to 1000000");
            numOfFlakes = v.get<int>();
        } else if (key == "blurCoeff") {
            blurCoeff = number(true);
        } else if (key == "transitionDuration") {
            transitionDuration = number(true);
        } else if (key == "wind") {
            setWind(number(false));
        } else if (key == "gravity") {
            setGravity(number(false));
        } else if (key == "seed") {
            if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX)
                fail(field, "must be a whole number from 0 to 4294967295");
            seed = v.get<uint32_t>();
        } else if (key == "flakeSamples") {
            if (!v.is_array()) fail(field, "must be a list of picture names");
            flakeSamples.clear();
            for (const auto& name : v) {
                if (!name.is_string()) fail(field, "must be a list of picture names");
                flakeSamples.push_back(name.get<std::string>());
            }
        } else {
            fail(field, "is not a parameter of SnowEffect");
        }
    }
}

void SnowEffect::setComponentInspectorSetting(bool v) {
    if (!v) build();
}

void SnowEffect::setWind(double v) {
    if (!built_) { wind_ = v; return; }
    if (wgTweenCnt_ == 0) gravity1_ = gravity_;
    wind0_ = wind_;
    gravity0_ = gravity_;
    wind1_ = v;
    wgTweenCnt_ = kTweenFrames;
}

void SnowEffect::setGravity(double v) {
    if (!built_) { gravity_ = v; return; }
    if (wgTweenCnt_ == 0) wind1_ = wind_;
    wind0_ = wind_;
    gravity0_ = gravity_;
    gravity1_ = v;
    wgTweenCnt_ = kTweenFrames;
}

const ImagePtr& SnowEffect::flakeImage(int layer, int sample) const {
    return field_->images.at(size_t(layer) * sampleCount_ + sample);
}
double SnowEffect::flakeX(int layer, int i) const { return field_->x.at(size_t(layer) * perLayer_ + i); }
double SnowEffect::flakeY(int layer, int i) const { return field_->y.at(size_t(layer) * perLayer_ + i); }
std::span<const double> SnowEffect::flakeInfo(int layer) const {
    return std::span<const double>(field_->drift).subspan(size_t(layer) * perLayer_, perLayer_);
}
void SnowEffect::placeFlake(int layer, int i, double x, double y, double drift) {
    size_t k = size_t(layer) * perLayer_ + i;
    field_->x.at(k) = x;
    field_->y.at(k) = y;
    field_->drift.at(k) = drift;
}

void SnowEffect::build() {
    if (built_) return;
    built_ = true;

    // 1. The background holder with an empty still picture.
    bgHolder_ = stage_.makeEmpty("background");
    bgLoader_ = stage_.makeEmpty("bgLoader");
    bgHolder_->addChild(bgLoader_);
    holder_.addChild(bgHolder_);

    // 2. Flakes per layer.
    perLayer_ = std::max(0, 1 + numOfFlakes / kLayers);
    numOfFlakes = perLayer_;

    // 3. Samples, from the last name to the first; a null raster is the default disc.
    struct Sample { ImagePtr raster; double w, h; };
    std::vector<Sample> samples;
    for (auto it = flakeSamples.rbegin(); it != flakeSamples.rend(); ++it) {
        ImagePtr raster;
        std::string error;
        if (PictureMaker* g = stage_.graphics())
            raster = g->loadPicture(stage_.content().picturePath(*it), &error);
        if (raster && !raster->empty())
            samples.push_back({raster, double(raster->w), double(raster->h)});
        else
            samples.push_back({nullptr, 2 * kDefaultRadius, 2 * kDefaultRadius});
    }
    if (samples.empty()) samples.push_back({nullptr, 2 * kDefaultRadius, 2 * kDefaultRadius});
    sampleCount_ = int(samples.size());

    // 4. One blurred, scaled image per layer and sample, made once.
    Field& f = *field_;
    f.perLayer = perLayer_;
    f.samples = sampleCount_;
    f.images.clear();
    f.ids.clear();
    for (int d = 0; d < kLayers; ++d) {
        const double b = std::max(0.0, layerBlur(d, blurCoeff));
        const double scale = layerSpeed(d) / 6;
        for (const Sample& s : samples) {
            auto img = std::make_shared<Image>(1 + int(2 * b + s.w), 1 + int(2 * b + s.h));
            // Where the sample's origin lands; a picture sample is centred there like the disc.
            const double cx = b + s.w / 2, cy = b + s.h / 2;
            if (s.raster)
                drawScaled(*img, *s.raster, scale, scale, cx - s.w * scale / 2, cy - s.h * scale / 2);
            else
                drawDisc(*img, cx, cy, kDefaultRadius * scale);
            // A blur of b spreads b pixels to each side: two box passes of radius b / 2,
            // which is the margin the image leaves around the sample.
            if (b > 0) boxBlur(*img, b / 2, b / 2, 2);
            // The blur's faintest fringe (at most 2 of 255, no more than rounding can tell
            // over any sky) is cleared: it would only widen the block each moving flake
            // redraws, by a third for the far ones.
            for (uint32_t& p : img->px)
                if ((p >> 24) <= kFaintestAlpha) p = 0;
            f.images.push_back(std::move(img));
            f.ids.push_back(stage_.newImageId());
        }
    }

    // 5. The flakes at random places, with their drift.
    const size_t total = size_t(perLayer_) * kLayers;
    f.x.resize(total);
    f.y.resize(total);
    f.drift.resize(total);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(0, width_), uy(0, height_), unit(-1, 1);
    for (int d = 0; d < kLayers; ++d) {
        const double s = layerSpeed(d);
        for (int i = 0; i < perLayer_; ++i) {
            size_t k = size_t(d) * perLayer_ + i;
            f.x[k] = ux(rng);
            f.y[k] = uy(rng);
            f.drift[k] = s * unit(rng);
        }
    }

    // 6. The container above the background, and the per-frame update.
    container_ = stage_.makeEmpty("flakes");
    container_->setTouchable(false);
    container_->setChildrenTouchable(false);
    container_->setDrawHook([field = field_](const Affine& world, double alpha, DrawList& out) {
        field->draw(world, alpha, out);
    });
    holder_.addChild(container_);
    // The listener is owned by the holder, which also owns this object: it cannot outlive us.
    stage_.onEachFrame(&holder_, "SnowEffect", [this] { update(); });
}

// A clip keeps the drawn size of its first image, so a picture of another size goes into a
// fresh clip at the same place in the background holder.
ClipPtr SnowEffect::showPicture(const ClipPtr& clip, ImagePtr img) {
    const double w = img ? img->w : 0, h = img ? img->h : 0;
    const bool fits = (clip->pictureWidth() == 0 && clip->pictureHeight() == 0) ||
                      (clip->pictureWidth() == w && clip->pictureHeight() == h);
    if (!img || fits) {
        clip->setImage(std::move(img));
        return clip;
    }
    ClipPtr fresh = stage_.makeEmpty(clip->name());
    fresh->setPosition(clip->x(), clip->y());
    fresh->setScaleX(clip->scaleX());
    fresh->setScaleY(clip->scaleY());
    fresh->setAlpha(clip->alpha());
    fresh->setImage(std::move(img));
    if (Clip* parent = clip->parent()) {
        const int at = parent->childIndex(clip.get());
        parent->removeChild(clip.get());
        parent->insertChild(fresh, at);
    }
    return fresh;
}

void SnowEffect::fitLoader() {
    if (!loader_ || !loader_->image() || loader_->image()->empty()) return;
    const double pw = loader_->image()->w, ph = loader_->image()->h;
    const double scale = std::max(width_ / pw, height_ / ph);
    loader_->setScale(scale);
    loader_->setPosition((width_ - pw * scale) / 2, (height_ - ph * scale) / 2);
}

void SnowEffect::update() {
    // 1. Wind and gravity tween, reaching the targets exactly at the last step.
    if (wgTweenCnt_ > 0) {
        const int k = kTweenFrames - wgTweenCnt_ + 1;
        if (k >= kTweenFrames) {
            wind_ = wind1_;
            gravity_ = gravity1_;
        } else {
            const double t = double(k) / kTweenFrames;
            wind_ = wind0_ + t * (wind1_ - wind0_);
            gravity_ = gravity0_ + t * (gravity1_ - gravity0_);
        }
        --wgTweenCnt_;
    }

    // 2. A requested size becomes current; the flakes are rescaled below. In that frame they
    // still wrap at the size their positions were made in, so that every one keeps its place.
    double sx = 1, sy = 1;
    const double w = width_, h = height_;
    if (reqWidth_ != width_ || reqHeight_ != height_) {
        if (width_ > 0) sx = reqWidth_ / width_;
        if (height_ > 0) sy = reqHeight_ / height_;
        width_ = reqWidth_;
        height_ = reqHeight_;
        fitLoader();
        const ImagePtr& still = bgLoader_ ? bgLoader_->image() : ImagePtr();
        if (transitionCnt_ >= 0 && still && !still->empty()) {
            bgLoader_->setScaleX(width_ / still->w);
            bgLoader_->setScaleY(height_ / still->h);
        }
        ticker_ = 0;
    }

    // 3. The fade-in of a new background.
    if (transitionCnt_ >= 0) {
        const double frames = Stage::kFrameRate * transitionDuration;
        if (loader_) loader_->setAlpha(frames > 0 ? 1 - transitionCnt_ / frames : 1);
        --transitionCnt_;
    }

    // 4.
    if (!container_ || container_->parent() != &holder_) return;

    // 5.-7. Move the flakes: near layers every frame, far ones every second frame by two steps.
    ticker_ ^= 1;
    Field& f = *field_;
    const int lastLayer = ticker_ == 1 ? kLayers : kNearLayers;
    for (int d = 0; d < lastLayer; ++d) {
        const double steps = d < kNearLayers ? 1 : 2;
        const double s = layerSpeed(d);
        const double push = s * wind_, dy = steps * s * gravity_;
        const size_t first = size_t(d) * perLayer_, end = first + perLayer_;
        double* xs = f.x.data();
        double* ys = f.y.data();
        const double* drift = f.drift.data();
        for (size_t k = first; k < end; ++k) {
            double nx = xs[k] + steps * (drift[k] + push);
            double ny = ys[k] + dy;
            if (ny > h) ny = kWrap;
            if (nx > w) nx = kWrap;
            if (nx < kWrap) nx = w;
            xs[k] = nx * sx;
            ys[k] = ny * sy;
        }
    }
    container_->markDirty();

    // 8. The background sequence.
    if (loadCnt_ < 0 && !loadList_.empty())
        load();
    else if (loadCnt_ > INT_MIN)
        --loadCnt_;
}

std::vector<SnowBackground> SnowEffect::backgroundsFromJson(const nlohmann::json& list) {
    std::vector<SnowBackground> out;
    if (!list.is_array()) return out;
    auto number = [](const nlohmann::json& e, const char* key) -> std::optional<double> {
        auto it = e.find(key);
        if (it == e.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    for (const auto& e : list) {
        if (!e.is_object()) continue;
        SnowBackground b;
        if (auto it = e.find("url"); it != e.end() && it->is_string()) b.url = it->get<std::string>();
        b.duration = number(e, "duration");
        b.wind = number(e, "wind");
        b.gravity = number(e, "gravity");
        out.push_back(std::move(b));
    }
    return out;
}

void SnowEffect::load(std::optional<std::vector<SnowBackground>> list) {
    // 1.
    if (!built_) build();
    if (list) {
        loadList_ = std::move(*list);
        loadId_ = 0;
    }
    if (loadList_.empty()) return;

    // 2.
    if (loadId_ >= int(loadList_.size())) loadId_ = 0;
    const SnowBackground entry = loadList_[loadId_];
    loadId_ = (loadId_ + 1) % int(loadList_.size());

    // 3. Durations that are not numbers or too short count as 10 seconds.
    double seconds = entry.duration.value_or(NAN);
    if (!std::isfinite(seconds) || !(seconds > 3)) seconds = 10;
    loadCnt_ = int(std::min(seconds * Stage::kFrameRate, double(INT_MAX)));

    // 4.
    if (entry.wind && std::isfinite(*entry.wind)) setWind(*entry.wind);
    if (entry.gravity && std::isfinite(*entry.gravity)) setGravity(*entry.gravity);

    // 5. The previous picture moves into the still picture, behind the one that fades in.
    if (loader_) {
        keepLoadedPicture();
    } else {
        loader_ = stage_.makeEmpty("loader");
        bgHolder_->addChild(loader_);
    }

    // 6.-8.
    startLoad(entry.url);
}

void SnowEffect::keepLoadedPicture() {
    const ImagePtr pic = loader_->image();
    if (!pic || pic->empty()) return;
    bgLoader_->setScale(1);
    const int w = int(width_), h = int(height_);
    if (w > 0 && h > 0) {
        // A new image also when the old one is reused, since pixels under an image id never
        // change: the old still picture (or white), then the loaded one at the loader's place.
        DrawList list;
        list.background = 0xFFFFFFFF;
        const ImagePtr& old = bgLoader_->image();
        if (old && old->w == w && old->h == h) list.items.push_back({old, 0, Affine{}, 1.0});
        list.items.push_back({pic, 0, Affine::translate(loader_->x(), loader_->y()) *
                                          Affine::scale(loader_->scaleX(), loader_->scaleY()), 1.0});
        bgLoader_ = showPicture(bgLoader_, std::make_shared<Image>(SoftwareRenderer::render(list, w, h)));
    }
    loader_->setImage(nullptr);
}

void SnowEffect::startLoad(const std::string& url) {
    std::string error = "no graphics service";
    ImagePtr picture;
    if (PictureMaker* g = stage_.graphics()) {
        error.clear();
        const std::string path = !url.empty() && url.front() == '/' ? url : stage_.content().picturePath(url);
        picture = g->loadPicture(path, &error);
    }
    if (picture && !picture->empty())
        loadSucceeded(std::move(picture));
    else
        loadFailed(error.empty() ? "empty picture" : error);
}

void SnowEffect::loadSucceeded(ImagePtr picture) {
    if (container_->parent() != &holder_) holder_.addChild(container_);
    loader_ = showPicture(loader_, std::move(picture));
    loader_->setAlpha(0);
    transitionCnt_ = int(Stage::kFrameRate * transitionDuration);
    fitLoader();
}

void SnowEffect::loadFailed(const std::string& error) {
    // The previous picture stays; the sequence moves on when loadCnt runs out.
    stage_.noteError("SnowEffect: cannot load background: " + error);
}

void bindSnowEffect(Stage& stage) {
    stage.bind("SnowEffect", [](Clip& clip) {
        SnowEffect::attach(clip, *clip.stage());
        clip.setFrameScript(1, [](Clip& self) {
            if (auto* snow = self.behaviour<SnowEffect>()) snow->buildFromPlacement();
        });
    });
}

}  // namespace qv
