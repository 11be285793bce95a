/*
 * Wires the play's parts, whose constructors run before stage_ is bound.
 */
#include "play/play.h"

namespace qv {

Play::Play(Stage& stage, MyVar& record, std::vector<int>& itemList)
    : var(record), input(*this), inventory(*this, itemList), navigation(*this), stage_(stage) {}

}  // namespace qv
