#pragma once
// Moving between the rooms, laid out in a row from left to right as the rows of the room
// table: each a frame of the root with its label, the class of the room clip built into the
// room holder on entry, and the flag that opens the way right out of it. The game gives the
// table; the last room's right arrow is always shown and leads nowhere.
#include <string>
#include <vector>

namespace qv {

class Play;
class Stage;
struct MyVar;

struct RoomPlace {
    std::string label;       // the root frame's label ("main")
    int frame = 0;           // the root frame
    std::string roomClass;   // the room clip's class
    bool MyVar::*wayOn = nullptr;  // the right arrow shows once this holds (null: always)
    void (*bind)(Stage&, Play&) = nullptr;  // binds the room's classes, once before the root is built
};

class Navigation {
public:
    explicit Navigation(Play& play) : play_(play) {}

    void setRooms(std::vector<RoomPlace> rooms) { rooms_ = std::move(rooms); }
    const std::vector<RoomPlace>& rooms() const { return rooms_; }
    // The room shown on that root frame, or null.
    const RoomPlace* roomAt(int frame) const;
    bool isRoomFrame(int frame) const { return roomAt(frame) != nullptr; }
    std::vector<int> frames() const;

    // Entry into the room of the current frame: the arrows, then a fresh room clip in the
    // holder (the rooms beside it are made ready ahead).
    void setArrows();
    void buildRoom();
    void hideArrows();
    // One room right (+1) or left (-1) with the button sound; nothing past the ends.
    void moveRoom(int step);
    // The next room to the right at once, without sound (a door that leads on).
    void showNext();

private:
    int currentIndex() const;  // of the current room in the table, or -1

    Play& play_;
    std::vector<RoomPlace> rooms_;
};

}  // namespace qv
