/*
 * Keeps the hint texts in one constant table and turns their {kind:argument} marks into words,
 * item ids or class names on request. A caller picks a page from the table and passes one of its
 * raw steps to hintText, which finds each mark with a shared pattern, resolves it from the item
 * catalogue or from a bound puzzle row, and joins the results with the plain text between them.
 * hintItems and hintDialLocks walk raw text with the same pattern. The puzzle rows must be bound
 * before a text is resolved, because a dials or order mark without a row throws.
 */
#include "hints/hint_pages.h"

#include <regex>
#include <stdexcept>

#include "play/item_catalogue.h"
#include "play/item_use/bound_values.h"

namespace qv {

namespace {

// Page, the class that holds its button, title, and the three steps. Rooms two to four add
// their pages as their places are built; a page without words says where to find general help.
const std::vector<HintPage>& table() {
    // The texts stay raw here, so a bad mark shows up only when its text is resolved, not when the
    // table is built. Fields follow the order of HintPage: page, place, title, three steps and an
    // optional subject. Several pages may share a place, as 12, 13 and 25 do, so only the page
    // number identifies a row. Facts spelled out in words do not follow the bound rows: page 34
    // names star, moon, bell and snowflake beside a {dials:...} mark, so a new combination there
    // needs new words too. Literals split over lines are joined as they stand, so the space
    // between words must be inside the quotes.
    static const std::vector<HintPage> pages = {
        // ---- room one, the workroom
        {2, "Symbol48_95", "The wood board",
         {"Nine wood pieces are spread around the workroom. Each has its number carved on it.",
          "Look on the floor, on the planting pot, on the crate and beside the board itself.",
          "Put each {item:7} in the slot with its number, in any order; the board on the wall "
          "shows each piece once placed. The ninth piece opens the board and the way on."}},
        {3, "Symbol43_167", "The painting tiles",
         {"The tiles must be put in order, but the order is shown in another room.",
          "The {item:1} lies on the board; it, the {item:2} and the {item:3} go on the stand.",
          "Then see the fireside room's vase, and tap two tiles side by side to swap them until "
          "they show the picture on its side. The stand then opens and gives the {item:4}."}},
        {4, "Symbol133_187", "The planting pot",
         {"The pot needs four things done to it, one after the other.",
          "The {item:16} from the attic, the {item:18} from the library's pot, the {item:59} from "
          "the examine panel.",
          "Dig with the {item:16}, sow the {item:18}, cover it with the {item:16} again and water "
          "it with the {item:59}. Take the {item:22} that grows."}},
        {5, "Symbol41_150", "The hook place",
         {"Something lies out of reach, deep down in the round hole.",
          "A {item:5} would reach it. It is made in the examine panel from two items.",
          "Select the {item:5} and tap the place. Take the {item:6} it pulls out."}},
        {6, "Symbol159_207", "The crate",
         {"The crate holds more than straw.", "Four wood pieces lie in it.",
          "Tap each of the four wood pieces to take them for the board."}},
        {7, "jhjo_133", "The rabbit's den",
         {"Follow the rabbit through its burrow to the den.",
          "The rabbit will trade for something it likes to eat.",
          "Select the {item:20}, from the carrot box in the library's chest, and give it to the "
          "rabbit. Take the {item:21} it hands over."}},
        {8, "Symbol3copy2_141", "The wall clue",
         {"This picture is a clue for a lock in another place.",
          "Remember the marks: a chest in the library's upper view needs them.",
          "Count the marks of each group from left to right, {dials:Symbol73_581}: the numbers "
          "of the marked chest in the upper view."}},
        {9, "Symbol64_209", "The tap",
         {"Water runs from the tap, but you need something to hold it.",
          "A {item:17} is found in the attic.",
          "Select the {item:17} and tap under the tap. Take the {item:41} when it is full."}},

        // ---- room two, the fireside room
        {10, "OGHJOSymbol64_531", "The crown cabinet",
         {"The small cabinet on the wall has a crown carved on its cover.",
          "Tap the cover to open it. The {item:4} from the workroom's flower stand fits the "
          "hollow behind.",
          "Open the cover, select the {item:4} and tap the hollow. The cabinet opens by itself: "
          "take the {item:23} from its drawer."}},
        {11, "OGHJOSymbol64_531", "The open cabinet",
         {"The {item:4} has opened the cabinet.", "Its drawer holds the first {item:23}.",
          "Tap the {item:23} in the drawer to take it. The door of this room needs it."}},
        {12, "Symbol61_446", "The door",
         {"The way on is this door. A cover hides its lock.",
          "Tap the cover. The lock wants both {item:23} pieces and then a {item:30}.",
          "Open the cover, put in both shapes, in any order, then turn the {item:30}. Tap the "
          "open door to go on."}},
        {13, "Symbol61_446", "The shape slots",
         {"Two slots wait on the door's plate.",
          "One {item:23} is in the crown cabinet, the other on a cushion of this room.",
          "Select each {item:23} and tap the plate; each finds its slot. A {item:30} is needed "
          "after."}},
        {25, "Symbol61_446", "The keyhole",
         {"Both {item:23} pieces are in; the lock now needs turning.",
          "The {item:30} is behind the frosted window of this room.",
          "Select the {item:30} and tap the keyhole. Tap the open door to enter the library."}},
        {14, "Symbol50_518", "The bird cage",
         {"The bird keeps to its perch, and something is hidden in its cage.",
          "A bird will move for {item:25}; a sack in the attic holds some.",
          "Select the {item:25} and tap the cage. The bird eats and drops the {item:26}: take "
          "it."}},
        {15, "Symbol66_526", "The parcel",
         {"The parcel is tied with string.",
          "A {item:28} would cut it. It is made from two items in the examine panel.",
          "Select the {item:28} and tap the string. Take the {item:27} from the parcel."}},
        {16, "Symbol52_433", "The shelf drawer",
         {"The drawer under the shelf is shut; the dish on the shelf has a round hollow.",
          "A {item:50} fits the hollow: it is brewed in the cauldron of this room.",
          "Select the {item:50} and tap the hollow. The drawer opens: take the {item:29}."}},
        {17, "gfSymbol54_473", "The cauldron",
         {"The cauldron over the fire brews in five steps.",
          "The {item:39}: the attic's chest of dots. The {item:40}: the loft's mask chest, after "
          "the book's page 2.",
          "Give it {order:gfSymbol54_473}. The flower grows in the workroom's pot, the water runs "
          "from its tap, the cup is in the attic. Take the {item:50} it fills."}},
        {18, "Symbol53_441", "The window frost",
         {"Frost covers the window; something is stuck behind it.",
          "A {item:31} would wipe it. One lies over the arm of this room's sofa.",
          "Select the {item:31} and tap the frost. Take the {item:30} that shows behind it."}},
        {19, "Symbol59_466", "The mouse hole",
         {"A mouse lives in the hole by the wall, guarding something.",
          "Mice love a {item:34}; the dresser in the attic has one.",
          "Select the {item:34} and tap the hole. The mouse swaps it for the {item:37}: take "
          "it."}},
        {20, "Symbol57_491", "The loose brick",
         {"One brick of the hearth is loose.",
          "A {item:32} would knock it out; it is in a box in the library.",
          "Select the {item:32} and tap the brick. Take the {item:33} hidden behind it."}},
        {21, "Symbol60_464", "The armchair",
         {"Something lies on the armchair's cushion.", "It is the second {item:24}.",
          "Tap the {item:24} to take it. The door's plate takes it."}},
        {22, "Symbol55_496", "The gramophone",
         {"The gramophone has no record on and no motor in its bay.",
          "Drag the record onto the turntable. The {item:35} lies in the library.",
          "Drag the record onto the turntable, select the {item:35} and tap the bay. Take the two "
          "{item:36}s from the drawer."}},
        {23, "Symbol56_524", "The sofa",
         {"Something soft lies over the sofa's arm.", "It is a {item:31}.",
          "Tap the {item:31} to take it; it clears the frosted window."}},
        {24, "Symbol7_430", "The flowers",
         {"This vase is a clue for a puzzle in the workroom.",
          "Look at the painting tiles on the vase and remember their order.",
          "Set the workroom's four painting tiles in the same order as on this vase."}},
        {26, "Symbol58_507", "The crate",
         {"The crate is nailed shut, with an iron box inside.",
          "It takes the {item:38} from the attic's chest of dots and the {item:21} from the "
          "rabbit.",
          "Use {order:Symbol58_507}, then tap the iron box. Take the {item:27}."}},
        {27, "Symbol11_429", "The fireside room",
         {"The way on is the door. It needs two shapes and a key.",
          "Look in the crown cabinet, on the cushions and behind the frosted window.",
          "Put both {item:23} pieces in the door's plate, then turn the {item:30}. Tap the open "
          "door.", },
         "Symbol61_446"},

        // ---- room three, the library: the book lock
        {34, "Symbol81_617", "The book lock",
         {"The book is strapped shut. Lift its clasp, then tap the ring to bring its four dials "
          "near.",
          "The attic shelf's book spines and the radio here tell the symbols; it opens only once "
          "both are seen.",
          "Set star, moon, bell and snowflake, that is {dials:Symbol81_617} dots, from left to "
          "right. Take the {item:51}."}},

        // ---- room three, the library
        {28, "Symbol69_632", "The radio",
         {"The radio's scale is a clue for a lock in this library.",
          "Look at where its marks stand: they give two of the book lock's dials.",
          "Remember the marks, then find the other two numbers on the attic shelf's books."}},
        {30, "Symbol54_563", "The door lock",
         {"The lock on the library's door has two places for pieces.",
          "Two {item:36}s come from the gramophone in the fireside room.",
          "Select the {item:36} and tap the lock once for each piece. The way right opens."},
         "Symbol190_716"},
        {31, "Symbol84_571", "The seed pot",
         {"A seed lies in the pot, but it will not come loose yet.",
          "Read the first page of the book (open it in the examine panel).",
          "After reading the book's page, tap the {item:18} to take it. It goes in the workroom's "
          "pot."}},
        {32, "Symbol68_565", "The cupboard",
         {"The cupboard has no handle.",
          "A {item:43} opens it; a lock in the upper view gives one.",
          "Select the {item:43} and tap the cupboard. Take the {item:37} from its shelf."}},
        {33, "Symbol67_676", "The sliding box",
         {"The box's tiles slide; they need the right order.",
          "Put in the {item:26} from the fireside room's bird cage. A chart in this library shows "
          "the order.",
          "Slide the tiles until the symbols stand as on the chart, row by row. The box opens: "
          "take the {item:42}."}},
        {38, "Symbol86_634", "The easel",
         {"An empty picture frame stands on the easel, and a tool lies at its foot.",
          "Take the {item:52}. The frame wants a {item:33}, found behind a brick by the fire.",
          "Put the {item:33} in the frame, then swap its quarters until the picture is whole. "
          "Take the {item:58}."}},
        {39, "R3ChestView", "The chest",
         {"The chest holds a carrot box and a box for papers.",
          "The carrot box wants the {item:42} of the sliding box four times; the paper box five "
          "{item:53} pieces.",
          "Tap the {item:42} on each of the four holes. Put each {item:53}, found around this "
          "library, in its own slot. "
          "Take the {item:20} and the {item:32}."}},
        {40, "Symbol87_636", "The picture frame",
         {"The picture is cut in four quarters that have been mixed up.",
          "Tap two neighbouring quarters to swap them. First the {item:33} must go in.",
          "Swap the quarters until the picture is whole. Take the {item:58} behind it."}},
        {48, "vySymbol70_672", "The camera stand",
         {"The stand is waiting for a camera.",
          "The {item:44} comes from a lock in the upper view.",
          "Select the {item:44}, tap the stand, then tap the camera to take a shot. Take the "
          "{item:45}."}},

        // ---- the examine panel
        {46, "Symbol195_234", "The tool stick",
         {"The stick has a ring at its end.",
          "The {item:58} from the picture frame fits the ring.",
          "With the stick open in the panel, select the {item:58} and tap the ring. Take the "
          "{item:28}."}},
        {47, "Symbol196_239", "The hook wood",
         {"The wood has a hole for something to tie.",
          "The {item:46} lies on the library floor.",
          "With the wood open in the panel, select the {item:46} and tap the hole. Take the "
          "{item:5}."}},

        // ---- room four, the attic
        {41, "Symbol93_771", "The sealed sack",
         {"The sack's cord is tied too tight to undo by hand.",
          "Something sharp from the library would cut it.",
          "Select the {item:51} and tap the cord. Take the {item:25} from the open sack."}},
        {42, "Symbol97_725", "The ivory panel",
         {"The panel has two oval slots, one for each piece.",
          "Two pieces of {item:27} lie in the fireside room.",
          "Select the {item:27} and tap the panel once for each piece. The panel's door swings "
          "open: take the {item:60}."}},
        {43, "Symbol98_734", "The key box",
         {"The box on the wall is locked.",
          "Its lock takes the {item:6} that the hook pulled out in the workroom.",
          "Tap the box, select the {item:6} and tap the keyhole; the drawer's keyhole is a false "
          "one. Take the {item:61}."}},
        {44, "Symbol99_750", "The chest of dots",
         {"The chest's lid has a round slot, and under it five dials of dots.",
          "One {item:37} half is in the mouse hole by the fire, one in the library's cupboard.",
          "Both halves go in the slot. Look at the picture of dots on this wall first: the chest "
          "stays shut until you have. Set "
          "{dials:Symbol99_750} dots from left to right. Take the {item:38} and the {item:39}."}},
        {45, "R4CardsSpot", "The mask cards",
         {"Four cards with masks hang on the board.",
          "Tap a card to turn it over, and again to turn it back.",
          "The backs read {dials:Symbol72_593} from left to right: the numbers of the mask chest "
          "in the library's upper view."}},


        // ---- the library's loft and the escape wheel
        {29, "Symbol89_697", "The escape wheel",
         {"The machine lacks its two wheels, then three shapes, but only once the photo is "
          "turned over.",
          "One {item:29} is in the fireside room, the other {item:60} in the attic. A photo "
          "shows the shapes.",
          "Put both wheels on their hubs, in either order. Then set the dials to the photo's "
          "lower row, circle, triangle and square: pictures {dials:Symbol89_697} of the dials. "
          "Leave the first dial as it is."}},
        {35, "Symbol72_593", "The mask chest",
         {"The red mask chest wants four numbers, and opens only once all four cards are turned.",
          "Four cards with masks hang in the attic. Turn each one over.",
          "Set the dials to the numbers on the backs of the cards: {dials:Symbol72_593}. If the "
          "chest stayed shut on them before you turned the cards, enter them again. Take the "
          "{item:40}."}},
        {36, "Symbol74_605", "The shape chest",
         {"The shape chest wants four numbers, and opens only once the photo is turned over.",
          "The camera's photo shows this chest. Turn it over in the examine panel.",
          "Set the dials to the numbers in the photo: {dials:Symbol74_605}. If the chest stayed "
          "shut on them before you turned the photo, enter them again. Take the {item:43}."}},
        {37, "Symbol73_581", "The marked chest",
         {"Four numbers, the first up to ten; it opens only once the marks are seen and the paper "
          "read.",
          "The marks are on a workroom wall; the folded paper from the attic's key box tells how "
          "to read them.",
          "Open the paper in the examine panel and tap it to unfold it, then count each group of "
          "marks: {dials:Symbol73_581}. If the chest stayed shut on them before, enter them "
          "again. Take the {item:44}."}},

        // ---- general help
        {49, "", "How to play",
         {"Tap a place in a room to look closer. Tap the back button to step away again.",
          "Items you tap fly into the strip on the left. The arrows above and below it scroll it.",
          "Tap an item in the strip to select it (it glows), then tap where it should go. A "
          "wrong place does nothing, so trying costs nothing."}},
        {50, "", "Moving on",
         {"The arrows at the sides lead to the rooms beside this one.",
          "A way on opens when the room's main puzzle is solved.",
          "The workroom leads to the fireside room once the wood board is done, the fireside "
          "room's door to the library, the library's lock to the attic."}},
        {51, "", "Looking at items",
         {"Some items hold more than they show.",
          "Tap a selected item once more to open it large in the examine panel.",
          "In the panel, items can be opened, read or put together with another selected "
          "item. Close the panel with its red button."}},
        // The loft's own page: where the clues of its three chests lie, without their numbers.
        {52, "Symbol21_579", "The loft's chests",
         {"Each chest wants four numbers, and opens only once its clue has been seen.",
          "Mask chest: four cards in the attic. Shape chest: a photo from the library's camera.",
          "Marked chest: marks on a workroom wall, read with the folded paper from the attic's key "
          "box. Turn each card, open the photo and the paper in the examine panel, then come back "
          "and enter the numbers again."}},
        {53, "", "Time and score",
         {"The clock at the top counts your time of play.",
          "The score grows while you play; the final screen shows it with your time.",
          "The game is kept on the device: leave at any time and choose Continue on the menu "
          "to go on where you were."}},
    };
    // Returning a reference matters, because hintPage hands out addresses of rows in this vector.
    // It is built on the first call and never changed, so those addresses stay valid until static
    // objects are destroyed at exit.
    return pages;
}

const std::regex& reference() {
    // Group 1 is the kind and group 2 everything up to the next closing brace, so "{item:7}" gives
    // "item" and "7". The argument may be empty or malformed; the code that uses it has to check
    // it. A misspelt or capitalised kind does not match at all and stays in the text as it is. The
    // regex is static because the iterators below keep a pointer to it while they run, and so that
    // it is compiled only once.
    static const std::regex r(R"(\{(item|dials|order):([^}]*)\})");
    return r;
}

int itemId(const std::string& digits) {
    // The whole string has to be one or two digits, so "", "7a", "-1" and "123" are refused. This
    // check must come before std::stoi, which would read "7a" as 7 and throw its own error on an
    // empty string. A leading zero is allowed: "07" gives 7. Ids above 99 would need a wider
    // pattern.
    static const std::regex number("[0-9]{1,2}");
    if (!std::regex_match(digits, number)) throw std::invalid_argument("hint text: bad item reference {item:" + digits + "}");
    const int id = std::stoi(digits);
    // "0" and "00" pass the digit pattern and are stopped here, as is a number past the end of the
    // catalogue. Callers therefore receive only ids from 1 to kItemCount.
    if (id < 1 || id > kItemCount) throw std::invalid_argument("hint text: no item " + digits);
    return id;
}

// "1, 2, 4 and 3": the frames the lock's dials must show, from its bound row.
std::string dialsText(const std::string& className, const item_use::BoundValues& bound) {
    const std::vector<int>* combination = bound.find(item_use::kDialCombination, className);
    // A missing row and an empty one are treated alike, since either would leave a gap in the
    // sentence the player reads. The exception names the class, which points to the mark at fault.
    if (!combination || combination->empty()) throw std::invalid_argument("hint text: no dial lock " + className + " is bound");
    std::string out;
    for (size_t i = 0; i < combination->size(); ++i) {
        // The separator goes in front of each number but the first, and the last one gets " and "
        // instead of a comma. For the row 2, 5, 7: at i = 1, i + 1 is 2 and not 3, so ", 5" is
        // added; at i = 2 it is 3, so " and 7" is added, giving "2, 5 and 7". Two numbers give "2
        // and 5", and a single number stands alone.
        if (i) out += i + 1 == combination->size() ? " and " : ", ";
        out += std::to_string((*combination)[i]);
    }
    return out;
}

// "the crowbar, then the crowbar again, then the tool": what a staged close-up takes, in order.
std::string orderText(const std::string& className, const item_use::BoundValues& bound) {
    const std::vector<int>* items = bound.find(item_use::kStageItems, className);
    // As with the dials, no row and an empty row both throw, so the loop below has at least one
    // item to name.
    if (!items || items->empty()) throw std::invalid_argument("hint text: no staged close-up " + className + " is bound");
    std::string out;
    for (size_t i = 0; i < items->size(); ++i) {
        if (i) out += ", then ";
        // The article is added here for each item, so the page text must not put its own before an
        // {order:...} mark: page 26 writes "Use {order:...}" and nothing between. This differs
        // from {item:N}, which brings only the name.
        out += "the " + item((*items)[i]).name;
        // Only the item directly before is compared, so "again" marks an immediate repeat. The ids
        // 5, 5, 8 put "again" after the second name, while 5, 8, 5 do not get it anywhere. The
        // test on i keeps the first item from reading before the start of the row.
        if (i && (*items)[i] == (*items)[i - 1]) out += " again";
    }
    return out;
}

// Turns one match of the shared pattern into its words. The pattern lets through three kinds only,
// so whatever is neither "item" nor "dials" must be "order". A fourth kind added to the pattern
// needs its own branch here, or it would be looked up as a staged close-up.
std::string resolve(const std::smatch& m, const item_use::BoundValues& bound) {
    // Just the bare name goes in; the article and the plural belong to the surrounding text, as in
    // "A {item:5}" or "{item:36}s". An item renamed in the catalogue may therefore need its
    // sentences changed, for example from "A" to "An".
    if (m[1] == "item") return item(itemId(m[2].str())).name;
    return m[1] == "dials" ? dialsText(m[2].str(), bound) : orderText(m[2].str(), bound);
}

}  // namespace

const std::vector<HintPage>& hintPages() { return table(); }

const HintPage* hintPage(int page) {
    // The numbers are compared one by one because the rows are grouped by room and not sorted: 25
    // follows 13, and 34 comes before 28. A page number cannot serve as an index into the table.
    // Each number from 2 to 53 occurs once, so the first match is the only one.
    for (const HintPage& p : table())
        if (p.page == page) return &p;
    // Reached for 0, for the closed book's frame 1 and for numbers above 53, so a caller with an
    // unchecked number has to test for null.
    return nullptr;
}

// Expects the raw text, since the output of hintText has no marks left to find. Repeats are kept:
// the answer of page 4 gives 16, 18, 16, 59, 22. A malformed {item:N} throws here just as it does
// in hintText, while dials marks are passed over.
std::vector<int> hintItems(const std::string& raw, const item_use::BoundValues& bound) {
    std::vector<int> ids;
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), reference()); it != std::sregex_iterator(); ++it)
        if ((*it)[1] == "item") {
            ids.push_back(itemId((*it)[2].str()));
        } else if ((*it)[1] == "order") {
            // The ids of the row are copied in at the place of the mark, which keeps the order of
            // appearance across both kinds. A class with no bound row adds nothing here, whereas
            // hintText throws for the same mark.
            if (const std::vector<int>* staged = bound.find(item_use::kStageItems, (*it)[2].str())) ids.insert(ids.end(), staged->begin(), staged->end());
        }
    return ids;
}

// Needs no bound values, because the class names are returned as written without looking them up.
// Repeats are kept, and a text without a dials mark gives an empty list. Like hintItems, it must
// be given the raw text.
std::vector<std::string> hintDialLocks(const std::string& raw) {
    std::vector<std::string> locks;
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), reference()); it != std::sregex_iterator(); ++it)
        if ((*it)[1] == "dials") locks.push_back((*it)[2].str());
    return locks;
}

std::string hintText(const std::string& raw, const item_use::BoundValues& bound) {
    std::string out;
    // Marks the start of the part of raw that has not been copied yet. It moves past each mark
    // once that mark is resolved.
    auto last = raw.cbegin();
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), reference()); it != std::sregex_iterator(); ++it) {
        // The iterator counts position() from the start of raw, not from the previous match, so it
        // can be added to cbegin() every time. In "Put each {item:7} in" the mark has position 9
        // and length 8: "Put each " is copied, the name follows, and last moves to 17, where " in"
        // begins.
        out.append(last, raw.cbegin() + it->position());
        // The inserted words are not searched for marks in turn, because the iterator runs over
        // raw and not over out.
        out += resolve(*it, bound);
        last = raw.cbegin() + it->position() + it->length();
    }
    // Copies what follows the last mark. In a text without marks, last is still at the start, so
    // the whole text is copied unchanged.
    out.append(last, raw.cend());
    // The result is checked and not raw, because resolved marks are gone by now and a brace still
    // there belongs to one the pattern did not match, such as "{items:7}" or an unclosed
    // "{item:7". The message quotes raw so that the text can be found in the table. It follows
    // that neither a page text nor an inserted name may contain an opening brace of its own.
    if (out.find('{') != std::string::npos) throw std::invalid_argument("hint text: unknown reference in \"" + raw + "\"");
    return out;
}

}  // namespace qv
