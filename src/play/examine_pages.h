#pragma once
// The examine panel's pages of the tool stick (52), the hook wood (48), the liquid (19) and
// the book (47), each a clip on the panel frame of its item. The first three turn the
// examined item into another: the result's pickup removes the examined item from the strip
// before the result flies in. The book is read page by page; its last page opens only once
// the liquid has been used on the planting bed.
#include <vector>

#include "engine/content.h"

namespace qv {

class Play;
class Stage;

void bindExaminePages(Stage& stage, Play& play);

// What the pages' code relies on in the content.
const std::vector<Expectation>& examinePageExpectations();

}  // namespace qv
