#pragma once
// Test helpers: a non-default text value for every field of a record, distinct per field
// where the kind allows, set through the record's accessor table.
#include <gtest/gtest.h>

#include <string>

#include "state/field_info.h"

namespace qv::testing {

// The i-th field's value: every Bool true, Int 100 + i (lastFrame a room frame, 5), Number
// i + 0.5, Text "text<i>", the inventory a valid list.
template <class Record>
std::string nonDefaultText(const FieldInfo<Record>& f, int i) {
    switch (f.kind) {
        case FieldKind::Bool: return "true";
        case FieldKind::Int: return std::string(f.name) == "lastFrame" ? "5" : std::to_string(100 + i);
        case FieldKind::Number: return std::to_string(i) + ".5";
        case FieldKind::Text: return "text" + std::to_string(i);
        case FieldKind::IntList: return "61 1 " + std::to_string(2 + i);
    }
    return {};
}

template <class Record>
void setAllNonDefault(Record& r) {
    int i = 0;
    for (const auto& f : Record::fields()) {
        const std::string error = f.set(r, nonDefaultText(f, i));
        ASSERT_EQ(error, "") << f.name;
        ASSERT_NE(f.get(r), f.get(Record{})) << f.name << " is still at its default";
        ++i;
    }
}

}  // namespace qv::testing
