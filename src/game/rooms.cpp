/*
 * Checks a table of rooms against the root class, hands it to the navigation, then lets the rooms
 * bind their classes on the stage. The two halves can run apart, but both must come before a room
 * is built.
 */
#include "game/rooms.h"

#include "play/play.h"
#include "rooms/room_four/room_four.h"
#include "rooms/room_one/room_one.h"
#include "rooms/room_three/room_three.h"
#include "rooms/room_two/room_two.h"
#include "rooms/upper_view/upper_view.h"

namespace qv {

const std::vector<RoomPlace>& roomTable() {
    // Built on the first call and kept, so the returned reference stays valid. The row "f1", 5
    // needs label f1 on frame 5 of Ads; the last row has no flag, hence the null.
    static const std::vector<RoomPlace> rooms = {
        {"main", 4, "Symbol9_89", &MyVar::all_wood_hitted, bindRoomOne},
        {"f1", 5, "Symbol11_429", &MyVar::key_hitted1, bindRoomTwo},
        {"f2", 6, "Symbol54_563", &MyVar::piece_hitted2, bindRoomThree},
        {"f3", 7, "Symbol101_723", nullptr, bindRoomFour},
    };
    return rooms;
}

std::vector<int> roomFrames() {
    std::vector<int> frames;
    for (const RoomPlace& r : roomTable()) frames.push_back(r.frame);
    return frames;
}

void checkRooms(const ContentLibrary& content, const std::vector<RoomPlace>& rooms) {
    const ClassDef& root = content.get("Ads");
    for (const RoomPlace& r : rooms) {
        // Called only for its throw on an undefined class.
        content.get(r.roomClass);
        if (root.frameOf(r.label) != r.frame)
            throw ContentError(root.file + ": class Ads: labels: the room table has \"" + r.label + "\" on frame " +
                               std::to_string(r.frame) + ", the content on frame " + std::to_string(root.frameOf(r.label)));
    }
}

// Placing comes first, so a table that fails the check leaves no class bound.
void bindRooms(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms) {
    placeRooms(stage, play, rooms);
    bindRoomClasses(stage, play, rooms);
}

void placeRooms(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms) {
    checkRooms(stage.content(), rooms);
    play.navigation.setRooms(rooms);
}

void bindRoomClasses(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms) {
    // A row may lack a bind function; the upper view is bound whichever rooms are passed.
    for (const RoomPlace& r : rooms)
        if (r.bind) r.bind(stage, play);
    // The view behind room three's m8, in a close-up of that room rather than a screen.
    bindUpperView(stage, play);
}

}  // namespace qv
