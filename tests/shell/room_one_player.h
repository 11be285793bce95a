#pragma once
// A player for room one who starts from whatever the game shows after start-up: Continue if
// the menu offers it, else a new game; then every step of the play to the completed board
// that the record says is still to do, and the way right into room two. It taps through the
// real hit test, as the scripted play of tests/scenarios/room_one_full_play.play does, but
// decides each step from the record, so it can take over a game continued at any moment.
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/script.h"

namespace qv::test {

class RoomOnePlayer {
public:
    explicit RoomOnePlayer(driver::Target target) : t_(std::move(target)) {}

    // From start-up into the game: Continue if the menu offers it, else a new game. Returns
    // "" or what went wrong (the driver's message, with the step it failed in).
    std::string begin() {
        run("wait 8100");
        continued = holds("expect /loadbtn frame 2");  // frame 2: Continue is offered
        if (continued) run("tap /loadbtn");
        else run("tap /play_btn\nwait 800\ntap /next_btn");
        return error_;
    }

    // Plays on from the game begun to room two with the board complete; returns "" or what
    // went wrong.
    std::string playOn() {
        if (!error_.empty()) return error_;
        if (screen() == "f1") {  // the game was saved after the way right was taken
            run("expect var all_wood_hitted true");
            return error_;
        }
        run("expect screen main");
        if (field("TopCount") != "0") run("tap /holder/Down_btn\nwait 100");
        if (!flag("wood_taken8")) run("tap /holder/dor/sk2\nwait 500");
        // The shelf: four pieces.
        takeIn("/holder/dor/m6", "@Symbol159_207",
               {{"sk", "wood_taken9"}, {"sk1", "wood_taken5"}, {"sk2", "wood_taken3"}, {"sk3", "wood_taken4"}});
        // The bed: the two pieces in front of it.
        takeIn("/holder/dor/m5", "@Symbol133_187", {{"sk", "wood_taken2"}, {"sk1", "wood_taken6"}});
        if (!flag("all_wood_hitted")) {
            run("tap /holder/dor/m3\nwait 100");
            if (!flag("blue_taken")) run("tap @Symbol48_95/sk\nwait 500");
            if (!flag("wood_taken1")) run("tap @Symbol48_95/sk1\nwait 500");
            if (!flag("wood_taken7")) run("tap @sdgdgdfg_125/sk\nwait 500");
            for (int piece : {10, 7, 15, 8, 13, 14, 12, 9, 11})
                if (holding(piece)) run("select " + std::to_string(piece) + "\ntap @Symbol48_95/w1\nwait 100");
            run("wait 1000");
        }
        // A game continued during the board's completion shows the finished board open.
        if (field("TopCount") != "0") run("tap /holder/Down_btn\nwait 100");
        run("expect var all_wood_hitted true\nexpect var TopCount 0\ntap /Right_btn\nexpect screen f1");
        return error_;
    }

    bool continued = false;  // the menu offered Continue and the player took it

private:
    struct Piece {
        const char* child;
        const char* flag;
    };

    // Opens the hotspot if one of its pieces is still there, takes those, and closes it.
    void takeIn(const std::string& hotspot, const std::string& closeUp, const std::vector<Piece>& pieces) {
        bool left = false;
        for (const Piece& p : pieces) left = left || !flag(p.flag);
        if (!left) return;
        run("tap " + hotspot + "\nwait 100");
        for (const Piece& p : pieces)
            if (!flag(p.flag)) run("tap " + closeUp + "/" + p.child + "\nwait 500");
        run("tap /holder/Down_btn");
    }

    // Runs script lines unless a step failed already; the first failure is kept.
    void run(const std::string& script) {
        if (!error_.empty()) return;
        auto r = execute(script);
        if (!r.ok) error_ = r.message + " [in: " + script + "]";
    }
    bool holds(const std::string& script) { return error_.empty() && execute(script).ok; }
    driver::Driver::Result execute(const std::string& script) {
        std::ostringstream out;
        driver::Driver d(t_, log_, out);
        return d.run(driver::ScriptParser::parse(script));
    }

    std::string field(const std::string& name) const { return t_.hooks->fields.at(name).get(); }
    bool flag(const std::string& name) const { return field(name) == "true"; }
    std::string screen() const { return t_.hooks->screen(); }
    bool holding(int id) const {
        for (int i : t_.hooks->inventory())
            if (i == id) return true;
        return false;
    }

    driver::Target t_;
    platform::CallLog log_;
    std::string error_;
};

}  // namespace qv::test
