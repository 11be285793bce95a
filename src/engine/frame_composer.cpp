#include "frame_composer.h"

#include <algorithm>
#include <cstring>

#include "software_renderer.h"
#include "stage.h"

namespace qv {

namespace {
// Past this many blocks, or half the frame's pixels, drawing the whole frame costs less.
constexpr size_t kMaxDamageBlocks = 4096;
// The side of the grid's cells by which items are found under a block.
constexpr int kCell = 32;
// A short run of pixels copied inline, in fixed-size pieces (the last overlapping the one
// before): a damage block's rows are mostly a few pixels wide, where a call to memmove for
// each costs more than the copy.
inline void copyRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    constexpr int kPiece = 8;
    if (n >= kPiece) {
        for (int i = 0; i + kPiece <= n; i += kPiece) std::memcpy(d + i, s + i, sizeof(uint32_t) * kPiece);
        if (n % kPiece) std::memcpy(d + n - kPiece, s + n - kPiece, sizeof(uint32_t) * kPiece);
    } else if (n >= 4) {
        std::memcpy(d, s, sizeof(uint32_t) * 4);
        std::memcpy(d + n - 4, s + n - 4, sizeof(uint32_t) * 4);
    } else {
        for (int i = 0; i < n; ++i) d[i] = s[i];
    }
}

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
    const bool sized = frame_.w == w && frame_.h == h;
    if (!sized) frame_ = Image(w, h);
    composeInto(list, PixelView(frame_), !sized);
    return frame_;
}

void FrameComposer::composeInto(const DrawList& list, PixelView target, bool fresh) {
    changed_.clear();
    if (target.empty()) return;
    if (fresh || !(target == target_)) frameValid_ = false;
    target_ = target;
    const int w = target.w, h = target.h;
    if (base_.w != w || base_.h != h) {
        base_ = Image();
        baseCount_ = 0;
    }
    const Affine view = Affine::scale(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    std::vector<Placed>& now = now_;
    now.clear();
    now.reserve(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& it = list.items[i];
        Placed& p = now.emplace_back(Placed{it.image, it.imageId, it.transform, it.alpha, it.clipped, it.clip, {}, {}, {}});
        // Most items are where they were, or show the same picture elsewhere: what was
        // found of them then holds (the picture is held by the last frame, so it is the same).
        const Placed* was = frameValid_ && i < last_.size() && last_[i].image == it.image ? &last_[i] : nullptr;
        p.ink = was ? was->ink : inkOf(it.image);
        if (was && p == *was) {
            p.place = was->place;
            p.cover = was->cover;
        } else {
            p.place = SoftwareRenderer::placementOf(it, view, w, h, true);
            p.cover = SoftwareRenderer::coverOf(it, p.place, view, p.ink);
        }
    }

    // The items at the back that are as they were: what they drew can be reused.
    const bool comparable = frameValid_ && list.background == lastBackground_;
    size_t same = 0;
    if (comparable)
        while (same < now.size() && same < last_.size() && now[same] == last_[same]) ++same;
    if (comparable && same == now.size() && same == last_.size()) {
        redrawnFrom_ = now.size();
        return;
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
    // The pictures of the frame before are let go of now; the buffer is kept for the next.
    last_.swap(now_);
    now_.clear();
    lastBackground_ = list.background;
    frameValid_ = true;
}

PixelRect FrameComposer::inkOf(const ImagePtr& image) {
    if (!image) return {};
    auto [it, fresh] = inks_.try_emplace(image.get());
    Ink& ink = it->second;
    if (fresh || ink.image.owner_before(image) || image.owner_before(ink.image)) {
        ink.image = image;
        ink.box = SoftwareRenderer::inkOf(*image);
    }
    const PixelRect box = ink.box;
    if (inks_.size() > inksPruneAt_) {
        // Forget the pictures that are gone.
        std::erase_if(inks_, [](const auto& kv) { return kv.second.image.expired(); });
        inksPruneAt_ = std::max<size_t>(1024, inks_.size() * 2);
    }
    return box;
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
    return damage_.size() <= kMaxDamageBlocks && area * 2 <= (long long)target_.w * target_.h;
}

void FrameComposer::drawDamage(const DrawList& list, const std::vector<Placed>& now, bool fromBase,
                               const Affine& view) {
    const size_t from = fromBase ? baseCount_ : 0;
    // The items over each cell of a grid, back to front, so that a block looks only at those:
    // counted per cell first, then laid out cell after cell in one array.
    const int cols = (target_.w + kCell - 1) / kCell, rows = (target_.h + kCell - 1) / kCell;
    auto cellsOf = [&](const PixelRect& c, auto&& visit) {
        for (int y = c.y0 / kCell; y <= (c.y1 - 1) / kCell; ++y)
            for (int x = c.x0 / kCell; x <= (c.x1 - 1) / kCell; ++x) visit(size_t(y) * cols + x);
    };
    cellStart_.assign(size_t(cols) * rows + 1, 0);
    for (size_t i = from; i < now.size(); ++i)
        if (!now[i].cover.empty()) cellsOf(now[i].cover, [&](size_t c) { ++cellStart_[c + 1]; });
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(cellStart_.back());
    for (size_t i = from; i < now.size(); ++i)
        if (!now[i].cover.empty()) cellsOf(now[i].cover, [&](size_t c) { cellItems_[cellStart_[c]++] = {now[i].cover, i}; });
    // Each cell's start moved to its end: shifted back by one cell.
    for (size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;

    // The frame's pixels and the base's are mostly out of the caches by the next frame: the
    // rows of the block after next are asked for while this one is drawn.
    auto prefetch = [&](const PixelRect& r) {
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* row = target_.row(y);
            __builtin_prefetch(row + r.x0, 1);
            __builtin_prefetch(row + r.x1 - 1, 1);
            if (fromBase) {
                const uint32_t* kept = base_.px.data() + size_t(y) * base_.w;
                __builtin_prefetch(kept + r.x0);
                __builtin_prefetch(kept + r.x1 - 1);
            }
        }
    };
    constexpr size_t kAhead = 2;
    for (size_t k = 0; k < kAhead && k < damage_.size(); ++k) prefetch(damage_[k]);
    for (size_t k = 0; k < damage_.size(); ++k) {
        const PixelRect& r = damage_[k];
        if (k + kAhead < damage_.size()) prefetch(damage_[k + kAhead]);
        for (int y = r.y0; y < r.y1; ++y) {
            uint32_t* row = target_.row(y);
            if (fromBase) {
                copyRow(row + r.x0, base_.px.data() + size_t(y) * base_.w + r.x0, r.x1 - r.x0);
            } else {
                std::fill(row + r.x0, row + r.x1, list.background);
            }
        }
        // Every item over the block is drawn again inside it, back to front: those of the
        // cells it spans, each once.
        const int cx0 = r.x0 / kCell, cx1 = (r.x1 - 1) / kCell, cy0 = r.y0 / kCell, cy1 = (r.y1 - 1) / kCell;
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                const size_t c = size_t(cy) * cols + cx;
                for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                    const CellItem& it = cellItems_[k];
                    // An item over several of these cells is taken in the first (top left) one.
                    if ((cx > cx0 && it.cover.x0 < cx * kCell) || (cy > cy0 && it.cover.y0 < cy * kCell)) continue;
                    if (it.cover.intersects(r)) pending_.push_back(it.index);
                }
            }
        if (cx1 > cx0 || cy1 > cy0) std::sort(pending_.begin(), pending_.end());
        for (size_t i : pending_) SoftwareRenderer::drawPlaced(list.items[i], now[i].place, view, target_, r);
        pending_.clear();
    }
    redrawnFrom_ = from;
}

void FrameComposer::drawWhole(const DrawList& list, bool fromBase, size_t keepBaseAt, const Affine& view) {
    const int w = target_.w, h = target_.h;
    size_t from = 0;
    if (fromBase) {
        for (int y = 0; y < h; ++y) {
            const uint32_t* kept = base_.px.data() + size_t(y) * w;
            std::copy(kept, kept + w, target_.row(y));
        }
        from = baseCount_;
    } else {
        for (int y = 0; y < h; ++y) std::fill(target_.row(y), target_.row(y) + w, list.background);
        baseCount_ = 0;
    }
    for (size_t i = from; i < list.items.size(); ++i) {
        if (i == keepBaseAt && keepBaseAt > baseCount_) {
            if (base_.w != w || base_.h != h) base_ = Image(w, h);
            for (int y = 0; y < h; ++y) std::copy(target_.row(y), target_.row(y) + w, base_.px.data() + size_t(y) * w);
            baseCount_ = keepBaseAt;
        }
        SoftwareRenderer::drawItem(list.items[i], target_, view, true, PixelRect{0, 0, w, h});
    }
    redrawnFrom_ = from;
}

}  // namespace qv
