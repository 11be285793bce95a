#pragma once
// The root's game fields that go into the save with MyVar: the inventory list, the clock and
// the score. The fields come from QV_ROOT_RECORD_FIELDS (my_var_fields.h).
#include <vector>

#include "state/field_info.h"
#include "state/my_var_fields.h"

namespace qv {

// The items of the game: ids 1 to kItemCount name them in the inventory list and everywhere.
inline constexpr int kItemCount = 61;

struct RootRecord {
#define QV_ROOT_MEMBER(kind, name, def, stored) field_types::kind name = def;
    QV_ROOT_RECORD_FIELDS(QV_ROOT_MEMBER)
#undef QV_ROOT_MEMBER

    using FieldInfo = qv::FieldInfo<RootRecord>;
    static const std::vector<FieldInfo>& fields();
    static const FieldInfo* field(std::string_view name);
};

}  // namespace qv
