#pragma once
// Draws a draw list into an image on the CPU: screenshots, the headless backend, and tests.
#include "draw_list.h"
#include "image.h"

namespace qv {

class SoftwareRenderer {
public:
    // Clears `target` to the list's background, then composites every item back to front.
    // Unscaled items at whole-pixel offsets are blended row by row; any other transform is
    // drawn by inverse mapping with bilinear sampling. Pixels are covered when their centre
    // lies inside the item's transformed rectangle.
    static void draw(const DrawList& list, Image& target);
    static Image render(const DrawList& list, int w, int h);
    // Composites one item over what `target` holds, its transform and clip first mapped by
    // `view` (an axis-aligned scale and offset, e.g. the stage stretched over a window). With
    // `wholePixels`, a picture drawn at its own size lands on the nearest whole pixel and is
    // copied rather than resampled (pictures made at the window's scale: crisper and cheaper).
    static void drawItem(const DrawItem& item, Image& target, const Affine& view = {}, bool wholePixels = false);
    // The same, touching only the pixels inside `limit`: those come out exactly as above.
    static void drawItem(const DrawItem& item, PixelView target, const Affine& view, bool wholePixels, PixelRect limit);
    // Where and how an item lands on a w x h target under `view`: copied onto whole pixels at
    // (dx, dy), or sampled; with `alpha` (of 255; 0: nothing drawn) inside `bounds`, the target
    // narrowed by the item's clip. Worked out once, it serves every block the item is drawn in.
    struct Placement {
        bool copied = false;
        int dx = 0, dy = 0;
        uint32_t alpha = 0;
        PixelRect bounds;
    };
    static Placement placementOf(const DrawItem& item, const Affine& view, int w, int h, bool wholePixels);
    // drawItem with the placement worked out already (under the same `view`).
    static void drawPlaced(const DrawItem& item, const Placement& p, const Affine& view, PixelView target,
                           PixelRect limit);
    // The pixels of a w x h target that drawItem (with the same `wholePixels`) may change for
    // this item, whose picture has ink (pixels not clear) only within `ink`: exact for a
    // copied picture, a little more for a sampled one, never less; empty when it draws nothing.
    static PixelRect coverOf(const DrawItem& item, const Affine& view, int w, int h, bool wholePixels,
                             const PixelRect& ink);
    static PixelRect coverOf(const DrawItem& item, const Placement& p, const Affine& view, const PixelRect& ink);
    // The smallest block of a picture that holds every pixel not fully clear; empty if none.
    static PixelRect inkOf(const Image& img);

    // Premultiplied source-over of `src` at (dx, dy), with extra opacity `alpha`, clipped to dst.
    static void compositeOver(Image& dst, const Image& src, int dx, int dy, double alpha);

private:
    // `b`: the part of the target an item may draw on; `a`: its opacity, of 255 (not 0).
    static void compositeOver(PixelView dst, const Image& src, int dx, int dy, uint32_t a, PixelRect b);
    static void drawTransformed(PixelView dst, const Image& src, const Affine& t, unsigned alpha255, PixelRect b);
    // Where an item may draw: the target, narrowed by the item's clip; empty if nothing.
    static PixelRect clipOf(const DrawItem& item, const Affine& view, int w, int h);
    // The transform under which a picture at its own size and on whole pixels is copied.
    static bool copiesAt(const Affine& t, bool wholePixels);
};

}  // namespace qv
