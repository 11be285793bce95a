#pragma once
// The hint book `hint` (class fdsfsdfcopy_251): frame 1 is closed, frames 2 to 53 are its pages.
// A hint button (one class per page, its child `HintMc` the button proper) sends the book to its
// page; `CloseMc` on every page closes it. Each page gives its help in three steps that the
// player reveals one at a time with the page's `more` button: where to look, what to use, and
// the answer. An open page takes every touch that lands on it, and a change of view (room,
// close-up, examine panel, screen) closes the book, so that a page never stands over a place
// it does not describe. Nothing of the book is stored, and it changes no progress.
#include <string>

namespace qv {

class Play;
class Stage;

constexpr int kHintBookPages = 53;  // frames of the book; pages are frames 2 … 53

// The text fields of a page and the height of the box each must fit in (stage pixels); their
// widths are the content's.
struct HintTextBox {
    const char* child;
    double height;
};
inline constexpr HintTextBox kHintTextBoxes[] = {{"title", 40}, {"step1", 102}, {"step2", 112}, {"step3", 236}};

// The page a hint-button class opens, or 0 if the class is no hint button: dgdgfd_173 opens
// page 2, dfgdfg_180 page 3, dfgdfgcopy_153 page 4, and dfgdfgcopy<N>_<suffix> page N + 3
// (N from 2 to 50: pages 5 to 53).
int hintPageOf(const std::string& className);

// Binds the book and every hint-button class in the content.
void bindHints(Stage& stage, Play& play);

}  // namespace qv
