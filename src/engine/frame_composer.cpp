#include "frame_composer.h"

#include <algorithm>

#include "software_renderer.h"
#include "stage.h"

namespace qv {

namespace {
// Past this many blocks, or half the frame's pixels, drawing the whole frame costs less.
constexpr size_t kMaxDamageBlocks = 4096;
// The height of the bands of rows by which items are found under a block.
constexpr int kBandRows = 16;
}  // namespace

bool FrameComposer::Placed::operator==(const Placed& o) const {
    const Affine& a = transform;
    const Affine& b = o.transform;
    return image == o.image && imageId == o.imageId && a.a == b.a && a.b == b.b && a.c == b.c &&
           a.d == b.d && a.tx == b.tx && a.ty == b.ty && alpha == o.alpha && clipped == o.clipped &&
           (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
}

const Image& FrameComposer::compose(const DrawList& list, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (frame_.w != w || frame_.h != h) {
        frame_ = Image(w, h);
        base_ = Image();
        baseCount_ = 0;
        frameValid_ = false;
    }
    const Affine view = Affine::scale(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    std::vector<Placed> now;
    now.reserve(list.items.size());
    for (const DrawItem& it : list.items)
        now.push_back({it.image, it.imageId, it.transform, it.alpha, it.clipped, it.clip,
                       SoftwareRenderer::coverOf(it, view, w, h, true, inkOf(it.image))});

    // The items at the back that are as they were: what they drew can be reused.
    const bool comparable = frameValid_ && list.background == lastBackground_;
    size_t same = 0;
    if (comparable)
        while (same < now.size() && same < last_.size() && now[same] == last_[same]) ++same;
    changed_.clear();
    if (comparable && same == now.size() && same == last_.size()) {
        redrawnFrom_ = now.size();
        return frame_;
    }
    // A base holding items that changed is of no more use.
    if (baseCount_ > same) baseCount_ = 0;
    // Without a base, or when more items at the back than it holds have stayed still for two
    // frames running, one whole frame keeps a new base for the frames after, which most
    // likely change from the same item on again (the snow over a still backdrop).
    const bool rebase = same > baseCount_ && (baseCount_ == 0 || same == lastSame_);
    lastSame_ = same;
    if (comparable && !rebase && findDamage(now, same)) {
        drawDamage(list, now, baseCount_ > 0, view);
        changed_ = damage_;
    } else {
        drawWhole(list, baseCount_ > 0, same, view);
        changed_.push_back({0, 0, w, h});
    }
    last_ = std::move(now);
    lastBackground_ = list.background;
    frameValid_ = true;
    return frame_;
}

const PixelRect& FrameComposer::inkOf(const ImagePtr& image) {
    static const PixelRect none;
    if (!image) return none;
    auto [it, fresh] = inks_.try_emplace(image.get());
    Ink& ink = it->second;
    const bool same = !fresh && !ink.image.owner_before(image) && !image.owner_before(ink.image);
    if (!same) {
        ink.image = image;
        ink.box = SoftwareRenderer::inkOf(*image);
    }
    if (inks_.size() > inksPruneAt_) {
        // Forget the pictures that are gone (the one just measured is held by the caller).
        std::erase_if(inks_, [](const auto& kv) { return kv.second.image.expired(); });
        inksPruneAt_ = std::max<size_t>(1024, inks_.size() * 2);
        return inks_.at(image.get()).box;
    }
    return ink.box;
}

bool FrameComposer::findDamage(const std::vector<Placed>& now, size_t same) {
    damage_.clear();
    long long area = 0;
    auto add = [&](PixelRect r) {
        if (r.empty()) return;
        damage_.push_back(r);
        area += r.area();
    };
    // Items at the front that are as they were too: what changed lies between.
    size_t tail = 0;
    while (tail < now.size() - same && tail < last_.size() - same &&
           now[now.size() - 1 - tail] == last_[last_.size() - 1 - tail])
        ++tail;
    const size_t nowEnd = now.size() - tail, lastEnd = last_.size() - tail;
    if (nowEnd - same == lastEnd - same) {
        // Item for item: each one that changed leaves where it was and lands where it is.
        for (size_t i = same; i < nowEnd; ++i) {
            if (now[i] == last_[i]) continue;
            const PixelRect& was = last_[i].cover;
            const PixelRect& is = now[i].cover;
            if (was.intersects(is)) add(was.united(is));
            else add(was), add(is);
        }
    } else {
        for (size_t i = same; i < lastEnd; ++i) add(last_[i].cover);
        for (size_t i = same; i < nowEnd; ++i) add(now[i].cover);
    }
    // Top to bottom: the rows of the frame, the base and the pictures are visited in order.
    std::sort(damage_.begin(), damage_.end(), [](const PixelRect& a, const PixelRect& b) {
        return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    return damage_.size() <= kMaxDamageBlocks && area * 2 <= (long long)frame_.w * frame_.h;
}

void FrameComposer::drawDamage(const DrawList& list, const std::vector<Placed>& now, bool fromBase,
                               const Affine& view) {
    const size_t from = fromBase ? baseCount_ : 0;
    // The items over each band of rows, back to front, so that a block looks only at those.
    const int bands = (frame_.h + kBandRows - 1) / kBandRows;
    bandItems_.resize(bands);
    for (auto& b : bandItems_) b.clear();
    for (size_t i = from; i < now.size(); ++i) {
        const PixelRect& c = now[i].cover;
        if (c.empty()) continue;
        for (int b = c.y0 / kBandRows; b <= (c.y1 - 1) / kBandRows; ++b) bandItems_[b].push_back({c, i});
    }
    for (const PixelRect& r : damage_) {
        for (int y = r.y0; y < r.y1; ++y) {
            uint32_t* row = frame_.px.data() + size_t(y) * frame_.w;
            if (fromBase) {
                const uint32_t* kept = base_.px.data() + size_t(y) * base_.w;
                std::copy(kept + r.x0, kept + r.x1, row + r.x0);
            } else {
                std::fill(row + r.x0, row + r.x1, list.background);
            }
        }
        // Every item over the block is drawn again inside it, back to front: those of the
        // bands it spans, each once.
        const int b0 = r.y0 / kBandRows, b1 = (r.y1 - 1) / kBandRows;
        size_t lastDrawn = SIZE_MAX;
        for (int b = b0; b <= b1; ++b)
            for (const BandItem& it : bandItems_[b]) {
                // An item in several bands is drawn with the first band that lists it.
                if (b > b0 && it.cover.y0 < b * kBandRows) continue;
                if (it.cover.intersects(r)) pending_.push_back(it.index);
            }
        if (b1 > b0) std::sort(pending_.begin(), pending_.end());
        for (size_t i : pending_)
            if (i != lastDrawn) SoftwareRenderer::drawItem(list.items[i], frame_, view, true, r), lastDrawn = i;
        pending_.clear();
    }
    redrawnFrom_ = from;
}

void FrameComposer::drawWhole(const DrawList& list, bool fromBase, size_t keepBaseAt, const Affine& view) {
    size_t from = 0;
    if (fromBase) {
        std::copy(base_.px.begin(), base_.px.end(), frame_.px.begin());
        from = baseCount_;
    } else {
        std::fill(frame_.px.begin(), frame_.px.end(), list.background);
        baseCount_ = 0;
    }
    for (size_t i = from; i < list.items.size(); ++i) {
        if (i == keepBaseAt && keepBaseAt > baseCount_) {
            base_ = frame_;
            baseCount_ = keepBaseAt;
        }
        SoftwareRenderer::drawItem(list.items[i], frame_, view, true);
    }
    redrawnFrom_ = from;
}

}  // namespace qv
