#pragma once
// Writing the game into the save store and reading it back for Continue.
//
// Every stored field of MyVar and of RootRecord goes under its own name: Bool as a Boolean,
// Int and Number as a number, Text as a text, the inventory list as a list of integers.
#include <optional>
#include <string>

#include "platform/store.h"
#include "state/my_var.h"
#include "state/root_record.h"

namespace qv {

// The save's format, kept under kStoreVersionKey by every save. A store of a later format is
// not continued; a store without the key predates it and is read as version 1.
inline constexpr const char* kStoreVersionKey = "version";
inline constexpr int kStoreVersion = 1;

// The clock counts a second of play at a time and the score 7 points a second; neither goes
// past these (about nine and a half years of play), so that a stored value near the integer
// limit is refused at load and the clock's sums cannot overflow.
inline constexpr int kMaxPlaySeconds = 300000000;
inline constexpr int kPointsPerSecond = 7;
inline constexpr int kMaxScore = kMaxPlaySeconds * kPointsPerSecond;
inline constexpr double kCountdownStart = 360;

// Writes every stored field, then flushes the store in one durable transaction. Returns the
// flush result; on failure the store keeps the previous save whole and `error` (if given)
// receives the store's reason, for the caller's one log line.
bool writeGame(const MyVar& var, const RootRecord& root, platform::Store& store,
               std::string* error = nullptr);

struct LoadedGame {
    MyVar var;
    RootRecord root;
};

struct LoadResult {
    std::optional<LoadedGame> game;  // set when the store held a good game
    std::string error;               // otherwise: one line naming the key and what is wrong
    bool ok() const { return game.has_value(); }
};

// The frames of the root that are rooms (the game's room table gives them): lastFrame must
// name one.
using RoomFrames = std::vector<int>;

// Reads the game back. The stored fields of MyVar are taken from the store (a missing key
// gives the field's default); the fields that are not stored, and `so`, keep the values they
// have in `current`. The root's fields start from their defaults. A value of the wrong kind,
// an Int key holding a non-whole number, a lastFrame that is none of `rooms`, a clock, score
// or countdown the game cannot reach, an inventory entry that is not an item id or is listed
// twice, or a store of a later format makes the whole load fail.
LoadResult readGame(const platform::Store& store, const RoomFrames& rooms, const MyVar& current = MyVar{});

// Whether the menu may offer Continue: the store holds something, a room was saved
// (lastFrame is there) and the game reads back. Otherwise false, with the reason in `why`.
bool canContinue(const platform::Store& store, const RoomFrames& rooms, std::string* why = nullptr);

}  // namespace qv
