#include "shell/autosave.h"

#include "shell/ads.h"

namespace qv {

void Autosave::afterTick() {
    if (!ads_.once || !ads_.inputOn() || !progressChanged()) return;
    ads_.saveFun();
}

void Autosave::saved() {
    lastVar_ = ads_.var;
    lastInventory_ = ads_.array;
}

bool Autosave::progressChanged() const {
    const MyVar& now = ads_.var;
#define QV_CHANGED(kind, name, def, stored) \
    if (stored && !(now.name == lastVar_.name)) return true;
    QV_MYVAR_FIELDS(QV_CHANGED)
#undef QV_CHANGED
    return ads_.array != lastInventory_;
}

}  // namespace qv
