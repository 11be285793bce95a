#include "state/root_record.h"

namespace qv {

const std::vector<RootRecord::FieldInfo>& RootRecord::fields() {
#define QV_ROOT_INFO(kind, name, def, stored)                                                \
    FieldInfo{#name, FieldKind::kind, stored,                                                \
              [](const RootRecord& r) { return fieldText(r.name); },                         \
              [](RootRecord& r, std::string_view text) { return parseField(text, r.name); }},
    static const std::vector<FieldInfo> table{QV_ROOT_RECORD_FIELDS(QV_ROOT_INFO)};
#undef QV_ROOT_INFO
    return table;
}

const RootRecord::FieldInfo* RootRecord::field(std::string_view name) {
    for (const FieldInfo& f : fields())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace qv
