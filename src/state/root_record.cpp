/*
 * Builds RootRecord's field table on first use from the macro list and looks names up in it.
 */
#include "state/root_record.h"

namespace qv {

const std::vector<RootRecord::FieldInfo>& RootRecord::fields() {
    using Rec = RootRecord;
    static const std::vector<FieldInfo> table{QV_ROOT_RECORD_FIELDS(QV_FIELD_INFO)};
    return table;
}

const RootRecord::FieldInfo* RootRecord::field(std::string_view name) { return findField(fields(), name); }

}  // namespace qv
