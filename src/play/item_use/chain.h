#pragma once
// Clips that set others going: on one of its frames a clip makes named siblings, or its
// parent, play on from a frame. A chain link rests on its frame 1 until something starts it,
// hands on at a frame near its end and stops on its last frame; one started long ago (by the
// flags) shows its last frame at once when it is built.
//
//   frame 1        stop; the first resume jump that holds is taken
//   handOff        the next link is started (siblings or the parent)
//   end            stop
#include <string>
#include <vector>

#include "play/item_use/flag_rules.h"
#include "play/item_use/frame_plan.h"

namespace qv::item_use {

// On the frame it runs on, the named siblings play on from `frame`.
Step siblingsPlayFrom(std::vector<std::string> names, FrameRef frame);
// On the frame it runs on, the parent plays on from `frame`.
Step parentPlaysFrom(FrameRef frame);

struct ChainLinkRow {
    std::string className = {};
    FrameRef handOff = 0;          // 0: it starts nothing
    Step next = {};                // what it starts on handOff
    FrameRef end = 0;              // the last frame, where it stops
    std::vector<Jump> resume = {};
};

void addChainLink(FramePlan& plan, Play& play, const ChainLinkRow& row);
void bindChainLink(Stage& stage, Play& play, const ChainLinkRow& row);

}  // namespace qv::item_use
