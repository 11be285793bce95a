#pragma once
// The hotspot protocol, written once for every room clip: touching a hotspot m<K> opens its
// close-up (the hotspot's frame 2) after 10 ms, the holder's back button closes it again, and
// the open hotspot's number is kept in the record (TopCount) so that a stored game opens the
// same close-up on Continue. A room gives only its table: per hotspot, the gate under which it
// is done with, and a further condition for arming it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace qv {

class Play;
class Stage;
struct MyVar;

struct HotspotRow {
    int k = 0;                                      // the hotspot is the room's child m<k>
    std::function<bool(const MyVar&)> gate;         // done with: not armed, no hand cursor
    std::function<bool(const MyVar&)> armWhen;      // armed only while this holds (null: always)
};

struct RoomRow {
    std::string className;                          // the room clip's class
    std::vector<HotspotRow> hotspots;               // in the order they are armed
    std::function<void(Clip& room, Play& play)> setUp;  // the room's own pickups, after the hotspots
    // A view inside an open close-up (the upper view): it never reopens a recorded close-up, nor
    // records its own (TopCount keeps naming the room's hotspot that holds it), and while one
    // of its own is open its holder's back button `dd_btn` stands in for the room's.
    bool inner = false;
};

class HotspotRoom : public Behaviour {
public:
    HotspotRoom(Clip& room, Play& play, std::shared_ptr<const RoomRow> row)
        : room_(room), play_(play), kept_(std::move(row)), row_(*kept_) {}

    // The room clip that holds `c` (itself or an ancestor), or null.
    static HotspotRoom* of(Clip& c);

    void MoveFuns1();   // each hotspot's select, num and ind
    void clipFuns1();   // opens the recorded close-up, or arms the hotspots by their gates
    void open(int k);   // m<k>_fun1
    void tween_fun();   // arrows hidden, back button shown
    void setFun();      // TopCount from the selected hotspot
    void endFun();      // closes the close-up; every hotspot back to its closed look
    void endFun1();     // the same, leaving every hotspot on the frame it shows

    Clip* hotspot(int k) const { return room_.child("m" + std::to_string(k)); }
    Clip& clip() { return room_; }
    const RoomRow& row() const { return row_; }

private:
    const HotspotRow* rowOf(int k) const;
    bool gateHolds(const HotspotRow& r) const;
    Clip* backButton() const;     // the button that closes this room's close-ups
    Clip* roomBackButton() const; // the room holder's, on the root's screen
    void close(bool toClosedLook);

    Clip& room_;
    Play& play_;
    std::shared_ptr<const RoomRow> kept_;
    const RoomRow& row_;
};

// Binds the room class of `row` to the protocol; each room clip keeps the row.
void bindRoom(Stage& stage, Play& play, RoomRow row);
// Binds the holder class of an inner view: on its open frame (the view's frame), its back button
// `dd_btn` closes the view's close-up; every frame of the holder stops.
void bindInnerHolder(Stage& stage, Play& play, const std::string& holderClass, int openFrame = 1);

}  // namespace qv
