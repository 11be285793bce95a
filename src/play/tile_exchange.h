#pragma once
// Tiles that trade pictures. The cells m1..mN of a puzzle clip each show a picture as their
// frame number. A touch selects a cell (it glows); a touch on one of its neighbours picks the
// second cell, and the two slide across to each other's place (0.4 s each). When both moves
// have finished they jump back home, lose their glow and hold each other's pictures; then the
// puzzle's solution test runs.
//
// Two ways of choosing the pair:
//   - exchange (no gap picture): any two neighbouring pictures trade places; a selection is
//     never dropped, a touch that is not a neighbour of the selected cell does nothing (the
//     flower tiles of room one, the picture frame of room three);
//   - slide (a gap picture given): a picture is selected only when a neighbour is empty and
//     moves only into an empty neighbour; touching another picture drops the selection (the
//     sliding-tile box of room three).
// While the two cells move, touches on cells do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace qv {

struct TileRules {
    std::string cellPrefix = "m";
    std::vector<int> start;                    // frmArr: the picture of cell K is start[K-1]
    std::vector<std::vector<int>> neighbours;  // nextArr: the cells cell K trades with, from 1
    int gap = 0;                               // the picture of an empty cell; 0: no gaps
    double moveMs = 400;
    GlowFilter glow = {0xFFFF00, 1.0, 4, 4, 3, 2};
};

class TileExchange : public Behaviour, public std::enable_shared_from_this<TileExchange> {
public:
    struct Hooks {
        std::function<void()> inputOff = {};   // as an exchange starts (null: input stays on)
        std::function<void()> inputOn = {};    // as it ends
        std::function<void()> exchanged = {};  // after it ends: the solution test
    };

    // The puzzle is kept in `host`'s behaviour; arm() puts the cells into play.
    static std::shared_ptr<TileExchange> attach(Clip& host, TileRules rules, Hooks hooks);

    // Every cell shows its starting picture, takes its place as home and is armed (click).
    void arm();
    // The cells take no more touches (the puzzle is solved).
    void disarm();
    // A click on cell K.
    void touch(int k);

    int cells() const { return static_cast<int>(rules_.start.size()); }
    Clip* cell(int k) const;
    int picture(int k) const;  // the frame cell K shows; 0 when it is missing
    // Whether cell K shows pictures[K-1] for every K (0 in the list: any picture).
    bool shows(const std::vector<int>& pictures) const;
    int selected() const { return temp_; }
    bool moving() const { return second_ != 0; }

    TileExchange(Clip& host, TileRules rules, Hooks hooks);

private:
    bool isNeighbour(int of, int k) const;
    bool hasEmptyNeighbour(int k) const;
    void select(int k);
    void dropSelection();
    void startExchange(int k);
    void moveDone();

    ClipRef host_;
    TileRules rules_;
    Hooks hooks_;
    int temp_ = 0;          // the selected cell
    int second_ = 0;        // the cell it exchanges with
    int correctCount_ = 0;  // moves of the current exchange that have finished
};

}  // namespace qv
