#include "frame_composer.h"

#include <algorithm>

#include "software_renderer.h"
#include "stage.h"

namespace qv {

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
    std::vector<Placed> now;
    now.reserve(list.items.size());
    for (const DrawItem& it : list.items)
        now.push_back({it.image, it.imageId, it.transform, it.alpha, it.clipped, it.clip});

    // The items at the front that are as they were: what they drew can be reused.
    size_t same = 0;
    if (frameValid_ && list.background == lastBackground_)
        while (same < now.size() && same < last_.size() && now[same] == last_[same]) ++same;
    if (frameValid_ && same == now.size() && same == last_.size()) {
        redrawnFrom_ = now.size();
        return frame_;
    }

    size_t from = 0;
    if (baseCount_ > 0 && baseCount_ <= same) {
        std::copy(base_.px.begin(), base_.px.end(), frame_.px.begin());
        from = baseCount_;
    } else {
        std::fill(frame_.px.begin(), frame_.px.end(), list.background);
        baseCount_ = 0;
    }
    const Affine view = Affine::scale(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    for (size_t i = from; i < list.items.size(); ++i) {
        // Keep the frame as it stands before the first changed item: the next frame will
        // most likely change from there again (the snow over a still backdrop).
        if (i == same && same > baseCount_) {
            base_ = frame_;
            baseCount_ = same;
        }
        SoftwareRenderer::drawItem(list.items[i], frame_, view, true);
    }
    redrawnFrom_ = from;
    last_ = std::move(now);
    lastBackground_ = list.background;
    frameValid_ = true;
    return frame_;
}

}  // namespace qv
