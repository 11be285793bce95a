#pragma once
// The words of the hint book: one page per place that holds a hint button (pages 2 to 48, and
// 52 for the loft) and general help (pages 49, 50, 51 and 53). Items are written as {item:N} and take the catalogue's name,
// a dial lock's combination as {dials:Class} and what a staged close-up takes, in order, as
// {order:Class}, both taken from the rows the puzzles were bound with, so that a page names
// exactly what its puzzle takes.
#include <array>
#include <string>
#include <vector>

#include "play/item_use/bound_values.h"

namespace qv {

struct HintPage {
    int page = 0;
    // The class that holds the page's hint button (a close-up or a clue view); "" for the
    // general pages.
    std::string place;
    std::string title;
    // Where to look, what to use, the answer.
    std::array<std::string, 3> steps;
    // The puzzle the page helps with, where it is not the whole place (a room view's button
    // about one lock in it); "" means the place itself.
    std::string subject = {};
};

// Every page of the book in page order.
const std::vector<HintPage>& hintPages();
// The page with this number, or null.
const HintPage* hintPage(int page);
// The text with each reference resolved from the forms `bound` was bound with; an unknown or
// malformed one throws std::invalid_argument.
std::string hintText(const std::string& raw, const item_use::BoundValues& bound);
// The item ids a text names, by {item:N} or within {order:Class}, in order of appearance.
std::vector<int> hintItems(const std::string& raw, const item_use::BoundValues& bound);
// The dial-lock classes a text refers to with {dials:Class}.
std::vector<std::string> hintDialLocks(const std::string& raw);

}  // namespace qv
