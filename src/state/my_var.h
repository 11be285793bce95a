#pragma once
// The game-state record: every progress flag, counter and view field of a game, read and
// written directly by name by the screens, rooms and close-ups. One instance lives for the
// whole run. The fields come from QV_MYVAR_FIELDS (my_var_fields.h).
#include <vector>

#include "platform/store.h"
#include "state/field_info.h"
#include "state/my_var_fields.h"

namespace qv {

struct MyVar {
#define QV_MYVAR_MEMBER(kind, name, def, stored) field_types::kind name = def;
    QV_MYVAR_FIELDS(QV_MYVAR_MEMBER)
#undef QV_MYVAR_MEMBER

    // The save store; opened once for the run, never reset and never stored.
    platform::Store* so = nullptr;

    // Puts every field back to its default for a new game, except `so` (stays open) and
    // `pause_clicked` (nothing in the game changes it).
    void reset_fun();

    using FieldInfo = qv::FieldInfo<MyVar>;
    // Every field of the list, in its order.
    static const std::vector<FieldInfo>& fields();
    // The field of that name, or nullptr.
    static const FieldInfo* field(std::string_view name);
};

}  // namespace qv
