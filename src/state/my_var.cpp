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
#define QV_MYVAR_INFO(kind, name, def, stored)                                          \
    FieldInfo{#name, FieldKind::kind, stored,                                           \
              [](const MyVar& r) { return fieldText(r.name); },                         \
              [](MyVar& r, std::string_view text) { return parseField(text, r.name); }},
    static const std::vector<FieldInfo> table{QV_MYVAR_FIELDS(QV_MYVAR_INFO)};
#undef QV_MYVAR_INFO
    return table;
}

const MyVar::FieldInfo* MyVar::field(std::string_view name) {
    for (const FieldInfo& f : fields())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace qv
