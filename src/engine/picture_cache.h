#pragma once
// Rasterised pictures, each made once at the size it is drawn and kept by (picture, size).
// A picture can be asked for at once (made on the calling thread if nobody made it yet) or
// planned ahead: with workers started, the planned ones are made off the frame, in the
// plan's order, as long as what is held for later stays within a memory budget.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "image.h"

namespace qv {

struct PictureRequest {
    std::string picture;  // path below the content's pictures/
    int w = 0, h = 0;     // device pixels
    bool operator<(const PictureRequest& o) const;
    bool operator==(const PictureRequest& o) const = default;
};

class PictureCache {
public:
    // Makes the pixels of a picture (from any thread, several at once); null with *error set.
    using Rasterise = std::function<ImagePtr(const PictureRequest&, std::string* error)>;
    struct Result { ImagePtr image; uint64_t id = 0; std::string error; };

    PictureCache(Rasterise rasterise, std::function<uint64_t()> newId);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Starts `count` worker threads (none: everything is made on demand, on the caller).
    void startWorkers(int count);
    bool hasWorkers() const { return !workers_.empty(); }
    // Makes rows [y0, y1) of a picture, w x (y1 - y0) pixels, as the whole picture holds them;
    // null where the picture cannot be made in bands (it is then made whole).
    using RasteriseRows = std::function<ImagePtr(const PictureRequest&, int y0, int y1, std::string* error)>;
    // Without threads (a browser page): the plan is made on the caller, in makeNextAhead()
    // steps, which the backend calls in the time a frame leaves over. With `rows`, a picture
    // of more than `bandPixels` pixels is made a band of about that many pixels a step.
    void prepareInSlices(RasteriseRows rows = nullptr, size_t bandPixels = 0);
    bool preparesAhead() const { return !workers_.empty() || sliced_; }
    // Makes the next planned picture that the budget lets through, or the next band of one;
    // false when there is none.
    bool makeNextAhead();
    // The bytes of prepared pictures that nothing else holds, kept for later use.
    void setBudget(size_t bytes) { budget_ = bytes; }

    // The picture, made now if need be (waiting for a worker that is making it already).
    Result get(const PictureRequest& r);
    bool ready(const PictureRequest& r) const;
    // Makes all of `rs` before returning, spread over the workers and the caller.
    void makeAll(const std::vector<PictureRequest>& rs);
    // Sets the workers on `rs` before anything else and returns at once: the caller does other
    // work meanwhile, then makeAll(rs) helps with what is left.
    void makeSoon(const std::vector<PictureRequest>& rs);
    // Replaces the plan of what to make ahead, most wanted first; pictures not in it may go
    // when the budget is reached. Without workers or slices, nothing is made ahead.
    void plan(std::vector<PictureRequest> rs);
    // Forgets every picture and the plan (a new size): what is held elsewhere stays valid.
    void clear();

    // For tests and benchmarks.
    size_t size() const;
    size_t idleBytes() const;
    // Waits until the workers have nothing left to make.
    void waitIdle();

private:
    struct Entry {
        enum class State { Queued, Making, Ready } state = State::Queued;
        Result result;
        size_t bytes = 0;
        size_t rank = SIZE_MAX;  // place in the plan; SIZE_MAX: not planned
        uint64_t lastUse = 0;
        bool urgent = false;  // asked for by makeAll: kept until first got
        bool ahead = false;   // being made ahead of need (its bytes count against the budget)
    };

    void work();
    void queueUrgent(const std::vector<PictureRequest>& rs);  // with the lock held
    // Makes one queued picture with the lock released meanwhile; false when there is none.
    bool makeOne(std::unique_lock<std::mutex>& lock, bool urgentOnly);
    // The next queued picture, marked as being made; false when there is none.
    bool takeNext(bool urgentOnly, PictureRequest& r);
    // Makes a picture takeNext() gave, with the lock released meanwhile, and stores it.
    void makeTaken(std::unique_lock<std::mutex>& lock, const PictureRequest& r);
    // Makes the next band of the picture being made in bands, and stores it after its last.
    void makeNextBand(std::unique_lock<std::mutex>& lock);
    // Stores what was made, unless a clear() came in between.
    Result finish(const PictureRequest& r, uint64_t generation, Result made);
    size_t idleBytesLocked() const;
    void trim();  // drops idle pictures beyond the budget, the least wanted first
    // Drops idle pictures less wanted than `rank` until `bytes` more fit; false if they cannot.
    bool makeRoom(size_t bytes, size_t rank);
    bool fits(size_t bytes, size_t rank) const;  // whether makeRoom would succeed
    // Idle pictures placed after `rank` in the plan (unplanned ones count as last), the least
    // wanted first; *bytes is what they hold.
    std::vector<std::map<PictureRequest, Entry>::iterator> lessWanted(size_t rank, size_t* bytes);
    bool heldElsewhere(const Entry& e) const { return e.result.image && e.result.image.use_count() > 1; }

    Rasterise rasterise_;
    std::function<uint64_t()> newId_;
    size_t budget_ = 48u << 20;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<PictureRequest, Entry> entries_;
    std::deque<PictureRequest> urgent_, ahead_;
    uint64_t uses_ = 0;
    uint64_t generation_ = 0;
    int making_ = 0;
    bool stopping_ = false;
    bool sliced_ = false;
    RasteriseRows rows_;
    size_t bandPixels_ = 0;
    // The picture being made in bands (in slices only), while `banding` holds.
    struct Banding {
        bool banding = false;
        PictureRequest request;
        uint64_t generation = 0;
        std::shared_ptr<Image> image;
        int nextRow = 0;
    } band_;
    std::vector<std::thread> workers_;
};

}  // namespace qv
