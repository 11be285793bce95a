/*
 * Keeps finished pictures by request and makes missing ones on the calling thread, on worker
 * threads or in bands of rows. An entry goes from Queued through Making to Ready. Requests wait in
 * two queues: the urgent one is served first, the planned one only while idle pictures fit the
 * byte budget. One mutex guards this state and is released while a picture is rasterised, so
 * entries may vanish meanwhile. For that reason entries are looked up again after such a gap, and
 * a generation number tells whether the cache was cleared.
 */
#include "picture_cache.h"

#include <algorithm>
#include <tuple>

namespace qv {

// The size is part of the key, so one picture wanted at two sizes has two entries.
bool PictureRequest::operator<(const PictureRequest& o) const {
    return std::tie(picture, w, h) < std::tie(o.picture, o.w, o.h);
}

PictureCache::PictureCache(Rasterise rasterise, std::function<uint64_t()> newId)
    : rasterise_(std::move(rasterise)), newId_(std::move(newId)) {}

PictureCache::~PictureCache() {
    {
        // Set under the mutex so that a worker about to wait cannot miss the wake-up; released
        // before the joins, because workers need it to leave their loop.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void PictureCache::startWorkers(int count) {
    for (int i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

// Returns the finished picture, making it on this thread if nobody has started it. Clearing the
// urgent mark lets lessWanted() offer the entry for dropping again.
PictureCache::Result PictureCache::get(const PictureRequest& r) {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto it = entries_.find(r);
        if (it == entries_.end()) it = entries_.emplace(r, Entry{}).first;
        Entry& e = it->second;
        e.lastUse = ++uses_;
        e.urgent = false;
        if (e.state == Entry::State::Ready) return e.result;
        if (e.state == Entry::State::Making) {
            // Being made in bands: its other bands now. Else a worker is on it, and it is
            // done sooner than starting again.
            if (band_.banding && band_.request == r) makeNextBand(lock);
            else done_.wait(lock);
            // The lock was released meanwhile, so the entry may be finished, dropped or cleared:
            // look it up afresh.
            continue;
        }
        // Queued or new: make it here. The entry stays in its queue; workers skip it now.
        e.state = Entry::State::Making;
        // Read before unlocking: if clear() runs during the rasterising, finish() sees another
        // number and stores nothing.
        const uint64_t generation = generation_;
        lock.unlock();
        Result made;
        made.image = rasterise_(r, &made.error);
        lock.lock();
        // What the caller asked for is theirs even if the budget lets the cache drop it.
        return finish(r, generation, std::move(made));
    }
}

bool PictureCache::ready(const PictureRequest& r) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(r);
    return it != entries_.end() && it->second.state == Entry::State::Ready;
}

// The caller holds the mutex. The urgent mark is set on finished entries too, since it keeps them
// from being dropped until get() fetches them. A request may be queued twice; takeNext() skips the
// one no longer Queued.
void PictureCache::queueUrgent(const std::vector<PictureRequest>& rs) {
    for (const PictureRequest& r : rs) {
        auto it = entries_.find(r);
        if (it == entries_.end()) it = entries_.emplace(r, Entry{}).first;
        it->second.urgent = true;
        if (it->second.state == Entry::State::Queued) urgent_.push_back(r);
    }
    wake_.notify_all();
}

void PictureCache::makeSoon(const std::vector<PictureRequest>& rs) {
    std::lock_guard lock(mutex_);
    queueUrgent(rs);
}

// Blocks until the requests are done, helping with urgent work on this thread and waiting only
// when others are making what is left.
void PictureCache::makeAll(const std::vector<PictureRequest>& rs) {
    std::unique_lock lock(mutex_);
    queueUrgent(rs);
    auto allReady = [&] {
        for (const PictureRequest& r : rs) {
            auto it = entries_.find(r);
            // An entry that is gone counts as done: after clear() nobody would make it, and the
            // wait would not end.
            if (it != entries_.end() && it->second.state != Entry::State::Ready) return false;
        }
        return true;
    };
    while (!allReady()) {
        if (makeOne(lock, true)) continue;
        if (band_.banding) makeNextBand(lock);  // on this thread, nobody else would finish it
        else done_.wait(lock);
    }
}

void PictureCache::prepareInSlices(RasteriseRows rows, size_t bandPixels) {
    std::lock_guard lock(mutex_);
    sliced_ = true;
    rows_ = std::move(rows);
    bandPixels_ = bandPixels;
}

// One step of preparing ahead: the next band of a picture already begun, or else a new picture,
// whole if it has at most bandPixels_ pixels. False when there is nothing to take or the budget is
// full.
bool PictureCache::makeNextAhead() {
    std::unique_lock lock(mutex_);
    if (band_.banding) {
        makeNextBand(lock);
        return true;
    }
    PictureRequest r;
    if (!takeNext(false, r)) return false;
    if (!rows_ || size_t(r.w) * size_t(r.h) <= bandPixels_) {
        makeTaken(lock, r);
        return true;
    }
    band_ = {true, r, generation_, std::make_shared<Image>(r.w, r.h), 0};
    makeNextBand(lock);
    return true;
}

// Called with the lock held, which it releases while drawing. The picture stays counted in making_
// from takeNext() until its last band, or until it is given up.
void PictureCache::makeNextBand(std::unique_lock<std::mutex>& lock) {
    Banding& b = band_;
    const PictureRequest r = b.request;
    if (b.generation != generation_) {  // cleared meanwhile: nobody wants the rest
        b.banding = false;
        b.image.reset();
        --making_;
        done_.notify_all();
        return;
    }
    const int y0 = b.nextRow;
    // At least one row, so that a picture wider than bandPixels_ still advances. With 100000 band
    // pixels, a 400 x 600 picture is made as rows 0-250, 250-500 and 500-600.
    const int y1 = std::min(r.h, y0 + std::max(1, int(bandPixels_ / size_t(r.w))));
    lock.unlock();
    Result made;
    ImagePtr rows = rows_(r, y0, y1, &made.error);
    // One that cannot be made in bands is made whole, with what went wrong if anything.
    if (!rows || rows->w != r.w || rows->h != y1 - y0) made.image = rasterise_(r, &made.error);
    lock.lock();
    if (!made.image) {
        std::copy(rows->px.begin(), rows->px.end(), b.image->px.begin() + ptrdiff_t(y0) * r.w);
        b.nextRow = y1;
        if (y1 < r.h) return;
        made.image = b.image;
    }
    b.banding = false;
    b.image.reset();
    --making_;
    finish(r, b.generation, std::move(made));
}

void PictureCache::plan(std::vector<PictureRequest> rs) {
    if (!preparesAhead()) return;
    std::lock_guard lock(mutex_);
    // Old ranks are wiped first, so that a rank found set in the loop below can only come from
    // this same list: A, B, A gives A rank 0 and B rank 1.
    for (auto& [key, e] : entries_) e.rank = SIZE_MAX;
    ahead_.clear();
    for (size_t i = 0; i < rs.size(); ++i) {
        auto it = entries_.find(rs[i]);
        if (it == entries_.end()) it = entries_.emplace(rs[i], Entry{}).first;
        if (it->second.rank != SIZE_MAX) continue;  // listed twice: the first place counts
        it->second.rank = i;
        if (it->second.state == Entry::State::Queued) ahead_.push_back(rs[i]);
    }
    trim();
    wake_.notify_all();
}

// Work under way is not interrupted; the new generation makes its result go unstored. Waiters are
// woken because the entries they wait for are gone.
void PictureCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    urgent_.clear();
    ahead_.clear();
    ++generation_;
    done_.notify_all();
}

size_t PictureCache::size() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& [key, e] : entries_) n += e.state == Entry::State::Ready;
    return n;
}

size_t PictureCache::idleBytes() const {
    std::lock_guard lock(mutex_);
    return idleBytesLocked();
}

size_t PictureCache::idleBytesLocked() const {
    // Pictures that workers are making ahead count already, so that several workers together
    // keep to the budget.
    size_t n = 0;
    for (auto& [key, e] : entries_)
        if ((e.state == Entry::State::Ready && !heldElsewhere(e)) || (e.state == Entry::State::Making && e.ahead))
            n += e.bytes;
    return n;
}

void PictureCache::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] {
        if (making_ > 0 || !urgent_.empty()) return false;
        // Planned work that the budget still lets through is not done yet.
        for (const PictureRequest& r : ahead_) {
            auto it = entries_.find(r);
            if (it == entries_.end() || it->second.state != Entry::State::Queued) continue;
            // The first request still queued decides, as in takeNext(), which goes no further when
            // that one does not fit.
            return !fits(size_t(r.w) * size_t(r.h) * sizeof(uint32_t), it->second.rank);
        }
        return true;
    });
}

void PictureCache::work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The lock is held from the failed search to the wait, so work queued in between cannot go
        // unnoticed.
        if (!makeOne(lock, false)) wake_.wait(lock);
    }
}

bool PictureCache::makeOne(std::unique_lock<std::mutex>& lock, bool urgentOnly) {
    PictureRequest r;
    if (!takeNext(urgentOnly, r)) return false;
    makeTaken(lock, r);
    return true;
}

void PictureCache::makeTaken(std::unique_lock<std::mutex>& lock, const PictureRequest& r) {
    const uint64_t generation = generation_;
    lock.unlock();
    Result made;
    made.image = rasterise_(r, &made.error);
    lock.lock();
    --making_;
    finish(r, generation, std::move(made));
}

// Picks the next request and marks it Making, dropping stale ones on the way. It raises making_,
// which the caller must lower when the picture is done.
bool PictureCache::takeNext(bool urgentOnly, PictureRequest& r) {
    bool found = false;
    while (!found && !urgent_.empty()) {
        r = std::move(urgent_.front());
        urgent_.pop_front();
        auto it = entries_.find(r);
        found = it != entries_.end() && it->second.state == Entry::State::Queued;
    }
    // Ahead of need only while what is kept for later, this one included, fits the budget.
    while (!found && !urgentOnly && !ahead_.empty()) {
        const PictureRequest& next = ahead_.front();
        auto it = entries_.find(next);
        if (it == entries_.end() || it->second.state != Entry::State::Queued) {
            ahead_.pop_front();
            continue;
        }
        // Stops rather than trying a smaller one further on: the plan's order holds, and this
        // request stays at the front for a later try.
        if (!makeRoom(size_t(next.w) * size_t(next.h) * sizeof(uint32_t), it->second.rank)) break;
        r = next;
        ahead_.pop_front();
        found = true;
    }
    if (!found) return false;
    Entry& e = entries_[r];
    e.state = Entry::State::Making;
    e.ahead = !e.urgent;
    // An estimate that idleBytesLocked() counts for work ahead, 80000 bytes for 200 x 100;
    // finish() puts the real size in its place.
    e.bytes = size_t(r.w) * size_t(r.h) * sizeof(uint32_t);
    ++making_;
    return true;
}

PictureCache::Result PictureCache::finish(const PictureRequest& r, uint64_t generation, Result made) {
    // Called with the mutex held, so newId_ must not call back into the cache.
    made.id = newId_();
    auto it = entries_.find(r);
    if (generation == generation_ && it != entries_.end()) {
        Entry& e = it->second;
        e.bytes = made.image ? made.image->px.size() * sizeof(uint32_t) : 0;
        e.ahead = false;
        e.result = made;
        e.state = Entry::State::Ready;
        // May drop the very entry just stored, so it is not touched afterwards and the caller gets
        // its own copy of the result.
        trim();
    }
    done_.notify_all();
    return made;
}

std::vector<std::map<PictureRequest, PictureCache::Entry>::iterator> PictureCache::lessWanted(size_t rank, size_t* bytes) {
    std::vector<std::map<PictureRequest, Entry>::iterator> out;
    *bytes = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Entry& e = it->second;
        if (e.state == Entry::State::Ready && !heldElsewhere(e) && !e.urgent && e.rank > rank) {
            out.push_back(it);
            *bytes += e.bytes;
        }
    }
    // Unplanned ones first, then the latest in the plan; among equals the longest unused.
    std::sort(out.begin(), out.end(), [](auto a, auto b) {
        if (a->second.rank != b->second.rank) return a->second.rank > b->second.rank;
        return a->second.lastUse < b->second.lastUse;
    });
    return out;
}

// The same test as makeRoom() without dropping anything. The cast is needed only because
// lessWanted() hands out iterators that can erase.
bool PictureCache::fits(size_t bytes, size_t rank) const {
    size_t idle = idleBytesLocked(), freeable = 0;
    if (idle + bytes <= budget_) return true;
    const_cast<PictureCache*>(this)->lessWanted(rank, &freeable);
    return idle - freeable + bytes <= budget_;
}

// Drops nothing unless enough can be freed. With a budget of 100, 80 idle and 30 wanted, two
// lesser pictures of 20 would do: the first goes, leaving 60 + 30, and the second stays.
bool PictureCache::makeRoom(size_t bytes, size_t rank) {
    size_t idle = idleBytesLocked(), freeable = 0;
    if (idle + bytes <= budget_) return true;
    auto lesser = lessWanted(rank, &freeable);
    if (idle - freeable + bytes > budget_) return false;
    for (auto it : lesser) {
        if (idle + bytes <= budget_) break;
        idle -= it->second.bytes;
        entries_.erase(it);
    }
    return true;
}

void PictureCache::trim() {
    size_t idle = idleBytesLocked(), freeable = 0;
    if (idle <= budget_) return;
    // Only unplanned entries have a rank above SIZE_MAX - 1, so they go before anything in the
    // plan.
    for (auto it : lessWanted(SIZE_MAX - 1, &freeable)) {
        if (idle <= budget_) break;
        idle -= it->second.bytes;
        entries_.erase(it);
    }
    if (idle <= budget_) return;
    // Rank 0 is not above 0, so the plan's first picture stays even if the cache remains over
    // budget.
    for (auto it : lessWanted(0, &freeable)) {  // planned ones too, the latest first
        if (idle <= budget_) break;
        idle -= it->second.bytes;
        entries_.erase(it);
    }
}

}  // namespace qv
