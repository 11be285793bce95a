/*
 * Builds MyVar's field table once from the macro list, and resets the record by assigning a fresh
 * one around the two members it saves.
 */
#include "state/my_var.h"

namespace qv {

void MyVar::reset_fun() {
    platform::Store* const store = so;
    const bool pause = pause_clicked;
    *this = MyVar{};
    so = store;
    pause_clicked = pause;
}

const std::vector<MyVar::FieldInfo>& MyVar::fields() {
    using Rec = MyVar;
    static const std::vector<FieldInfo> table{QV_MYVAR_FIELDS(QV_FIELD_INFO)};
    return table;
}

const MyVar::FieldInfo* MyVar::field(std::string_view name) { return findField(fields(), name); }

}  // namespace qv
