#pragma once
// The words of the hint book: one page per place that holds a hint button (pages 2 to 48) and
// general help (pages 49 to 53). Items are written as {item:N} and take the catalogue's name,
// and a dial lock's combination as {dials:Class}, taken from the row the lock was bound with,
// so that a page names exactly what its puzzle takes.
#include <array>
#include <string>
#include <vector>

namespace qv {

struct HintPage {
    int page = 0;
    // The class that holds the page's hint button (a close-up or a clue view); "" for the
    // general pages.
    std::string place;
    std::string title;
    // Where to look, what to use, the answer.
    std::array<std::string, 3> steps;
};

// Every page of the book in page order.
const std::vector<HintPage>& hintPages();
// The page with this number, or null.
const HintPage* hintPage(int page);
// The text with each {item:N} replaced by item N's name and each {dials:Class} by that lock's
// combination; an unknown or malformed reference throws std::invalid_argument.
std::string hintText(const std::string& raw);
// The item ids a text refers to with {item:N}, in order of appearance.
std::vector<int> hintItems(const std::string& raw);
// The dial-lock classes a text refers to with {dials:Class}.
std::vector<std::string> hintDialLocks(const std::string& raw);

}  // namespace qv
