#pragma once
// Name-based access to the fields of a record (MyVar, RootRecord): the table that the scripted
// driver and the tests walk, and the text forms of each kind of value.
//
// Text forms: Bool "true" / "false"; Int a decimal whole number; Number the shortest decimal
// that reads back to the same double ("1", "0.5"); Text as it is; IntList the ids separated
// by single spaces ("" when empty; spaces or commas are accepted when reading).
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class FieldKind { Bool, Int, Number, Text, IntList };

// The C++ type of each kind; the field lists name their kinds with these words.
namespace field_types {
using Bool = bool;
using Int = int;
using Number = double;
using Text = std::string;
using IntList = std::vector<int>;
}  // namespace field_types

template <class Record>
struct FieldInfo {
    const char* name;
    FieldKind kind;
    bool stored;  // written to and read from the save store
    std::string (*get)(const Record&);
    // Sets the field from its text form; returns an error message, empty on success (the
    // field is left unchanged on error).
    std::string (*set)(Record&, std::string_view);
};

const char* kindName(FieldKind kind);  // "Boolean", "whole number", ...

std::string fieldText(bool value);
std::string fieldText(int value);
std::string fieldText(double value);
std::string fieldText(const std::string& value);
std::string fieldText(const std::vector<int>& value);

// Each parses a text form into `out`; returns an error message (naming the bad text), empty
// on success. `out` is unchanged on error.
std::string parseField(std::string_view text, bool& out);
std::string parseField(std::string_view text, int& out);
std::string parseField(std::string_view text, double& out);
std::string parseField(std::string_view text, std::string& out);
std::string parseField(std::string_view text, std::vector<int>& out);

// The field of that name in a record's table, or nullptr.
template <class Record>
const FieldInfo<Record>* findField(const std::vector<FieldInfo<Record>>& table, std::string_view name) {
    for (const FieldInfo<Record>& f : table)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace qv

// One row of a record's accessor table, for the X-macro field lists; `Rec` names the record.
#define QV_FIELD_INFO(kind, name, def, stored)                                                   \
    qv::FieldInfo<Rec>{#name, qv::FieldKind::kind, stored,                                       \
                       [](const Rec& r) { return qv::fieldText(r.name); },                       \
                       [](Rec& r, std::string_view text) { return qv::parseField(text, r.name); }},
