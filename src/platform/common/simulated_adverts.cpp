/*
 * Simulates an advert service: it logs the service calls it gets, answers loads from stage timers,
 * and draws a banner and a full-screen interstitial as an overlay on the stage. A load succeeds
 * only if its kind is set up by the time the answer falls due; a loaded banner then shows at once,
 * while an interstitial waits for its show call. Presses come in through press(), which may turn
 * them into a close or leave event, and events reach the subscribers through deliver(). Loading,
 * hit testing and drawing share the loaded and shown flags, so all three agree on what is on
 * screen.
 */
#include "platform/common/simulated_adverts.h"

#include <algorithm>
#include <cmath>

namespace qv::platform {
namespace {

// Texture ids of the overlay's pictures, far above the stage's own (which count up from 1).
constexpr uint64_t kIdBase = uint64_t(1) << 62;

constexpr uint32_t kBannerColour = 0xF2B134;   // amber, unlike any room palette
constexpr uint32_t kBannerEdge = 0xB07A12;
constexpr uint32_t kBannerInk = 0x2B1D05;
constexpr uint32_t kPanelColour = 0x1A1D29;
constexpr uint32_t kPanelInk = 0xFFFFFF;
constexpr uint32_t kNoteInk = 0x9AA3B8;
constexpr uint32_t kCloseColour = 0xF4F4F4;
constexpr uint32_t kCloseInk = 0x1A1D29;

const char* typeName(AdType t) { return t == AdType::Banner ? "banner" : "interstitial"; }

const char* eventName(AdEvent e) {
    switch (e) {
        case AdEvent::Closed: return "Closed";
        case AdEvent::Failed: return "Failed";
        case AdEvent::LeftApplication: return "LeftApplication";
        case AdEvent::Loaded: return "Loaded";
        case AdEvent::Opened: return "Opened";
    }
    return "?";
}

ImagePtr solid(int w, int h, uint32_t rgb) { return std::make_shared<Image>(w, h, premultiply(rgb, 255)); }

ImagePtr banner(double height) {
    // Rounded up so that a fractional height is still covered: 50.5 gives 51 rows.
    auto img = std::make_shared<Image>(Stage::kWidth, int(std::ceil(height)), premultiply(kBannerColour, 255));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < img->w; ++x) img->at(x, y) = premultiply(kBannerEdge, 255);
    return img;
}

// An anti-aliased disc of the given radius, in pixels.
ImagePtr disc(double radius, uint32_t rgb) {
    int size = int(std::ceil(radius * 2));
    auto img = std::make_shared<Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            // Coverage falls from 1 to 0 over the one pixel around the rim. With radius 2, pixel
            // (0, 1) has its centre 1.58 from the middle, so cover is 0.92 and alpha 234; a centre
            // exactly on the rim gets half.
            double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            if (cover > 0) img->at(x, y) = premultiply(rgb, uint8_t(std::lround(cover * 255)));
        }
    return img;
}

}  // namespace

// The overlay's pictures, made once per raster scale. Text is rendered at the stage's raster
// scale and drawn scaled back, so that it stays sharp in a large window.
struct SimulatedAdverts::Pictures {
    double scale = 0;
    // The scale is image pixels per stage unit; w and h are the size in stage units, and stay 0
    // when the image is null.
    struct Piece { ImagePtr image; uint64_t id; double w, h; double scale; };
    Piece banner, bannerWord, panel, panelWord, panelNote, closeDisc, closeMark;
};

SimulatedAdverts::SimulatedAdverts(Stage* stage, Graphics* graphics, CallLog* log, double bannerHeight)
    : stage_(stage), graphics_(graphics), log_(log), bannerHeight_(bannerHeight), bannerY_(Stage::kHeight - bannerHeight) {}

// Timers still pending are not cleared here. Their callbacks test this flag before they touch the
// object, so they must go on doing so.
SimulatedAdverts::~SimulatedAdverts() { *alive_ = false; }

void SimulatedAdverts::note(const std::string& call) const {
    if (log_) log_->add(call);
}

void SimulatedAdverts::deliver(AdEvent ev, AdType type) {
    note(std::string("ads.event ") + eventName(ev) + " " + typeName(type));
    auto handlers = handlers_;  // a handler may subscribe another
    for (auto& h : handlers) h(ev, type);
}

// Delivers from a timer, so handlers run after the call that caused the event has returned. The
// timer's id is not kept: cancel() cannot take back an event once it is queued here.
void SimulatedAdverts::emit(AdEvent ev, AdType type, int delayMs) {
    std::weak_ptr<bool> alive = alive_;
    stage_->setTimeout(nullptr, delayMs, [this, alive, ev, type] {
        if (auto a = alive.lock(); a && *a) deliver(ev, type);
    });
}

// An id of 0 means no timer is pending, so cancelling twice is harmless.
void SimulatedAdverts::cancel(uint64_t& timer) {
    if (timer) stage_->clearTimer(timer);
    timer = 0;
}

void SimulatedAdverts::initialise(const std::string& applicationId) { note("ads.initialise " + applicationId); }

void SimulatedAdverts::subscribe(std::function<void(AdEvent, AdType)> handler) {
    note("ads.subscribe");
    handlers_.push_back(std::move(handler));
}

void SimulatedAdverts::bannerSetUp(const std::string& unitId) {
    note("ads.bannerSetUp " + unitId);
    bannerSetUp_ = true;
}

// A load answers later, as the driver has told the service to answer by then. A load without
// a set-up fails, as the real service's would.
void SimulatedAdverts::bannerLoad() {
    note("ads.bannerLoad");
    // A second load before the first has answered replaces it: one answer goes out, counted from
    // the later call.
    cancel(bannerTimer_);
    std::weak_ptr<bool> alive = alive_;
    bannerTimer_ = stage_->setTimeout(nullptr, kLoadDelayMs, [this, alive] {
        if (auto a = alive.lock(); a && *a) answerLoad(AdType::Banner);
    });
}

void SimulatedAdverts::interstitialLoad() {
    note("ads.interstitialLoad");
    cancel(interstitialTimer_);
    std::weak_ptr<bool> alive = alive_;
    interstitialTimer_ = stage_->setTimeout(nullptr, kLoadDelayMs, [this, alive] {
        if (auto a = alive.lock(); a && *a) answerLoad(AdType::Interstitial);
    });
}

// Reads the chosen answer and the set-up flag when the timer fires, not when the load was asked
// for. The timer id and the loaded flag are settled before deliver(), so a handler may load again
// or show the interstitial straight away.
void SimulatedAdverts::answerLoad(AdType type) {
    bool banner = type == AdType::Banner;
    (banner ? bannerTimer_ : interstitialTimer_) = 0;
    bool ok = answer_ == Answer::Ok && (banner ? bannerSetUp_ : interstitialSetUp_);
    if (banner) {
        // A reload that fails also takes down a banner that was showing; one that succeeds again
        // changes nothing on screen.
        if (bannerLoaded_ != ok) touch();
        bannerLoaded_ = ok;
    } else {
        interstitialLoaded_ = ok;
    }
    // The load's timer is already the later tick: the answer goes out now.
    deliver(ok ? AdEvent::Loaded : AdEvent::Failed, type);
}

void SimulatedAdverts::bannerDispose() {
    note("ads.bannerDispose");
    cancel(bannerTimer_);
    if (bannerLoaded_) touch();
    bannerSetUp_ = bannerLoaded_ = false;
}

double SimulatedAdverts::bannerHeight() const {
    note("ads.bannerHeight");
    // The height is 0 until a load succeeds, and again after a failed load or a dispose.
    return bannerLoaded_ ? bannerHeight_ : 0;
}

void SimulatedAdverts::bannerSetPosition(double x, double y) {
    note("ads.bannerSetPosition " + CallLog::number(x) + " " + CallLog::number(y));
    if (x == bannerX_ && y == bannerY_) return;
    bannerX_ = x;
    bannerY_ = y;
    // The position is kept even while no banner is loaded, and the next one appears there.
    if (bannerLoaded_) touch();
}

// A new set-up is a new interstitial: whatever the old one had loaded is gone, but one that
// is showing stays until it is closed.
void SimulatedAdverts::interstitialSetUp(const std::string& unitId) {
    note("ads.interstitialSetUp " + unitId);
    cancel(interstitialTimer_);
    interstitialSetUp_ = true;
    interstitialLoaded_ = false;
}

void SimulatedAdverts::interstitialShow() {
    note("ads.interstitialShow");
    // Ignored without any event when nothing is loaded or one is already showing.
    if (!interstitialLoaded_ || interstitialShown_) return;
    // Showing uses up the load: the next show needs a load of its own.
    interstitialLoaded_ = false;
    interstitialShown_ = true;
    touch();
    emit(AdEvent::Opened, AdType::Interstitial, Stage::kFrameMs);
}

// Takes down an interstitial that is showing without a Closed event, unlike closeInterstitial().
void SimulatedAdverts::interstitialDispose() {
    note("ads.interstitialDispose");
    cancel(interstitialTimer_);
    interstitialSetUp_ = interstitialLoaded_ = false;
    if (interstitialShown_) touch();
    interstitialShown_ = false;
}

void SimulatedAdverts::closeInterstitial() {
    if (!interstitialShown_) return;
    interstitialShown_ = false;
    touch();
    emit(AdEvent::Closed, AdType::Interstitial, Stage::kFrameMs);
}

// Must accept the same points as press(), but changes nothing.
bool SimulatedAdverts::takesPress(Point p) const {
    if (interstitialShown_) return true;
    return bannerLoaded_ && bannerRect().contains(p);
}

bool SimulatedAdverts::press(Point p) {
    if (interstitialShown_) {
        // Only the disc closes the interstitial, yet a press elsewhere is taken too, so nothing
        // under the panel reacts, the banner included.
        if (std::hypot(p.x - kCloseX, p.y - kCloseY) <= kCloseRadius) closeInterstitial();
        return true;
    }
    if (bannerLoaded_ && bannerRect().contains(p)) {
        emit(AdEvent::LeftApplication, AdType::Banner, Stage::kFrameMs);
        return true;
    }
    return false;
}

void SimulatedAdverts::buildPictures() {
    // Falls back to 1 because the scale is a divisor below.
    double s = stage_->rasterScale() > 0 ? stage_->rasterScale() : 1;
    if (pictures_ && pictures_->scale == s) return;
    pictures_ = std::make_unique<Pictures>();
    pictures_->scale = s;
    uint64_t id = kIdBase;
    auto piece = [&](ImagePtr img, double scale) {
        Pictures::Piece p{img, ++id, 0, 0, scale};
        // Back to stage units: an image 100 pixels wide at scale 2 measures 50.
        if (img) { p.w = img->w / scale; p.h = img->h / scale; }
        return p;
    };
    auto text = [&](const std::string& words, double size, uint32_t colour, bool bold) {
        TextStyle style;
        style.size = size;
        style.color = colour;
        style.bold = bold;
        std::string error;
        ImagePtr img = graphics_ ? graphics_->renderText(stage_->content().fontPath(style.font), style, words, s, &error)
                                 : nullptr;
        // A failed text is reported and leaves a piece without an image, which draw() skips; the
        // other pieces still appear.
        if (!img && graphics_) stage_->noteError("simulated adverts: " + error);
        return piece(img, s);
    };
    // Flat colour gains nothing from more pixels, so the banner and the panel are made at scale 1
    // and enlarged when drawn.
    pictures_->banner = piece(banner(bannerHeight_), 1);
    pictures_->bannerWord = text("Advert", 22, kBannerInk, true);
    pictures_->panel = piece(solid(Stage::kWidth, Stage::kHeight, kPanelColour), 1);
    pictures_->panelWord = text("Advert", 72, kPanelInk, true);
    pictures_->panelNote = text("a stand-in for the advert service", 18, kNoteInk, false);
    // Radius and scale both carry s, so the disc keeps its size on the stage and matches the
    // circle that press() tests.
    pictures_->closeDisc = piece(disc(kCloseRadius * s, kCloseColour), s);
    pictures_->closeMark = text("\xC3\x97", 30, kCloseInk, true);  // the multiplication sign
}

void SimulatedAdverts::draw(DrawList& list) {
    // Cleared before the early return, so that a frame which only removes an advert settles the
    // change as well.
    changed_ = false;
    if (!bannerLoaded_ && !interstitialShown_) return;
    buildPictures();
    auto put = [&](const Pictures::Piece& p, double x, double y) {
        if (!p.image) return;
        // Scaling by 1 / p.scale undoes the raster scale, which leaves x and y in stage units.
        list.items.push_back({p.image, p.id, Affine::translate(x, y) * Affine::scale(1 / p.scale, 1 / p.scale), 1.0});
    };
    // Rounded to whole stage units: a piece 45 wide centred on 100 starts at 78, not 77.5.
    auto centred = [&](const Pictures::Piece& p, double cx, double cy) { put(p, std::round(cx - p.w / 2), std::round(cy - p.h / 2)); };
    const Pictures& pic = *pictures_;
    if (bannerLoaded_) {
        put(pic.banner, bannerX_, bannerY_);
        centred(pic.bannerWord, bannerX_ + Stage::kWidth / 2.0, bannerY_ + bannerHeight_ / 2 + 1);
    }
    // Drawn after the banner so that the panel covers it, in line with press(), which asks the
    // interstitial first.
    if (interstitialShown_) {
        put(pic.panel, 0, 0);
        centred(pic.panelWord, Stage::kWidth / 2.0, Stage::kHeight / 2.0 - 20);
        centred(pic.panelNote, Stage::kWidth / 2.0, Stage::kHeight / 2.0 + 40);
        put(pic.closeDisc, kCloseX - kCloseRadius, kCloseY - kCloseRadius);
        centred(pic.closeMark, kCloseX, kCloseY);
    }
}

}  // namespace qv::platform
