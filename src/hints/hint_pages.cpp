#include "hints/hint_pages.h"

#include <regex>
#include <stdexcept>

#include "play/item_catalogue.h"

namespace qv {

namespace {

// Page, the class that holds its button, title, and the three steps. Rooms two to four add
// their pages as their places are built; a page without words says where to find general help.
const std::vector<HintPage>& table() {
    static const std::vector<HintPage> pages = {
        // ---- room one, the workroom
        {2, "Symbol48_95", "The wood board",
         {"Nine wood pieces are spread around the workroom. Each has its number carved on it.",
          "Look on the floor, on the planting pot, on the crate and beside the board itself.",
          "Put each {item:7} in the slot with its number, in any order. Slots 1, 4, 7 and 9 show "
          "a mark once filled. The ninth piece opens the board and the way to the next room."}},
        {3, "Symbol43_167", "The painting tiles",
         {"The tiles must be put in order, but the order is shown in another room.",
          "First the {item:1}, the {item:2} and the {item:3} go on the stand. Then look at the "
          "flowers in the fireside room.",
          "Tap two tiles side by side to swap them until the tiles match the flowers of the "
          "fireside room. The stand then opens and gives the {item:4}."}},
        {4, "Symbol133_187", "The planting pot",
         {"The pot needs four things done to it, one after the other.",
          "You will need the {item:16}, the {item:18} and the {item:59}.",
          "Dig with the {item:16}, sow the {item:18}, cover it with the {item:16} again and water "
          "it with the {item:59}. Take the {item:22} that grows."}},
        {5, "Symbol41_150", "The hook place",
         {"Something lies out of reach behind the bars.",
          "A {item:5} would reach it. It is made in the examine panel from two items.",
          "Select the {item:5} and tap the place. Take the {item:6} it pulls out."}},
        {6, "Symbol159_207", "The crate",
         {"The crate holds more than straw.", "Four wood pieces lie in it.",
          "Tap each of the four wood pieces to take them for the board."}},
        {7, "jhjo_133", "The rabbit's den",
         {"Follow the rabbit through its burrow to the den.",
          "The rabbit will trade for something it likes to eat.",
          "Select the {item:20} and give it to the rabbit. Take the {item:21} it hands over."}},
        {8, "Symbol3copy2_141", "The wall clue",
         {"This picture is a clue for a lock in another place.",
          "Remember what the marks show; a lock up in the library's upper view needs it.",
          "Count the marks of each group from left to right: they are the dial numbers of the "
          "upper view's hatch lock."}},
        {9, "Symbol64_209", "The tap",
         {"Water runs from the tap, but you need something to hold it.",
          "A {item:17} is found in the attic.",
          "Select the {item:17} and tap under the tap. Take the {item:41} when it is full."}},

        // ---- the library's loft and the escape wheel
        {29, "Symbol89_697", "The escape wheel",
         {"The machine on the desk is missing its two wheels, and then wants three shapes.",
          "One {item:29} is found in the fireside room, the other {item:60} in the attic. The "
          "shapes are on a photo of the library.",
          "Put both wheels on their hubs, in either order. Then set the dials as the photo's "
          "lower row shows: circle, triangle, square. Leave the first dial as it is."}},
        {35, "Symbol72_593", "The mask chest",
         {"The chest with the red mask wants four numbers.",
          "Four cards with masks hang in the attic. Turn each one over.",
          "Set the dials to the numbers on the backs of the cards: 2, 6, 8, 9. Take the "
          "{item:40}."}},
        {36, "Symbol74_605", "The shape chest",
         {"The chest with the shapes wants four numbers.",
          "A photo taken with the camera in the library shows this very chest. Look at it in the "
          "examine panel and turn it over.",
          "Set the dials to the numbers in the photo: 8, 7, 6, 2. Take the {item:43}."}},
        {37, "Symbol73_581", "The marked chest",
         {"The chest with the marks wants four numbers, and the first goes up to ten.",
          "The marks are on the wall picture of the workroom; a folded paper from the attic tells "
          "how to read them.",
          "Open the paper in the examine panel, then count each group of marks: 10, 4, 2, 9. "
          "Take the {item:44}."}},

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
        {52, "", "Clues",
         {"Pictures, marks and notes in one room often open a lock in another.",
          "A lock does not open on a guess: you must have seen its clue first.",
          "If a lock stays shut though the numbers are right, find its clue, look at it, and "
          "come back to the lock."}},
        {53, "", "Time and score",
         {"The clock at the top counts your time of play.",
          "The score grows while you play; the final screen shows it with your time.",
          "The game is kept on the device: leave at any time and choose Continue on the menu "
          "to go on where you were."}},
    };
    return pages;
}

const std::regex& itemRef() {
    static const std::regex r(R"(\{item:([^}]*)\})");
    return r;
}

int itemId(const std::string& digits) {
    static const std::regex number("[0-9]{1,2}");
    if (!std::regex_match(digits, number)) throw std::invalid_argument("hint text: bad item reference {item:" + digits + "}");
    const int id = std::stoi(digits);
    if (id < 1 || id > kItemCount) throw std::invalid_argument("hint text: no item " + digits);
    return id;
}

}  // namespace

const std::vector<HintPage>& hintPages() { return table(); }

const HintPage* hintPage(int page) {
    for (const HintPage& p : table())
        if (p.page == page) return &p;
    return nullptr;
}

std::vector<int> hintItems(const std::string& raw) {
    std::vector<int> ids;
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), itemRef()); it != std::sregex_iterator(); ++it)
        ids.push_back(itemId((*it)[1].str()));
    return ids;
}

std::string hintText(const std::string& raw) {
    std::string out;
    auto last = raw.cbegin();
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), itemRef()); it != std::sregex_iterator(); ++it) {
        out.append(last, raw.cbegin() + it->position());
        out += item(itemId((*it)[1].str())).name;
        last = raw.cbegin() + it->position() + it->length();
    }
    out.append(last, raw.cend());
    if (out.find('{') != std::string::npos) throw std::invalid_argument("hint text: unknown reference in \"" + raw + "\"");
    return out;
}

}  // namespace qv
