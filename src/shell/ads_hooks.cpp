// The fields and hooks the scripted driver reads and sets.
#include <algorithm>

#include "play/item_catalogue.h"
#include "shell/ads.h"

namespace qv {

namespace {

// A field of the root read and set in the text forms of the record's fields.
template <class T>
GameHooks::Field rootField(T& value) {
    return {[&value] { return fieldText(value); },
            [&value](const std::string& v) { return parseField(v, value); }};
}

}  // namespace

void Ads::registerHooks(GameHooks& hooks) {
    hooks.recordFields.clear();
    for (const auto& f : MyVar::fields()) {
        hooks.recordFields.push_back(f.name);
        hooks.fields[f.name] = {[this, &f] { return f.get(var); },
                                [this, &f](const std::string& v) { return f.set(var, v); }};
    }
    for (const auto& f : RootRecord::fields()) {
        hooks.fields[f.name] = {[this, &f] { return f.get(*this); },
                                [this, &f](const std::string& v) { return f.set(*this, v); }};
    }
    struct B { const char* name; bool& ref; };
    for (B b : {B{"once", once}, B{"gametimeStart", gametimeStart}, B{"LevelCompletbg", LevelCompletbg},
                B{"timedeactive", timedeactive}, B{"isBackground", isBackground}, B{"ExitAdShow", ExitAdShow},
                B{"FinalAdShow", FinalAdShow}, B{"adStatus", adStatus}, B{"LoaderAdShow", LoaderAdShow},
                B{"hasWifi", hasWifi}, B{"hasMobile", hasMobile}, B{"bg_mut", bg_mut}, B{"ef_mut", ef_mut},
                B{"mutStart", mutStart}, B{"gametimePause", gametimePause}})
        hooks.fields[b.name] = rootField(b.ref);
    hooks.fields["total"] = rootField(total);
    hooks.screen = [this] { return screen(); };
    hooks.roomScreen = [this] { return onRoomScreen(); };
    // Test setup only: `set screen LABEL` shows that screen as the game itself would.
    hooks.fields["screen"] = {[this] { return screen(); }, [this](const std::string& v) -> std::string {
                                  if (!root_->frameOf(v)) return "no screen labelled " + v;
                                  root_->showFrame(v);
                                  return "";
                              }};
    hooks.inventory = [this] { return array; };
    // Test setup: item N comes in as its pickup would give it, its pickup flag set.
    hooks.give = [this](int id) -> std::string {
        if (id < 1 || id > total)
            return "no item " + std::to_string(id) + " (items are 1 to " + std::to_string(kItemCount) + ")";
        if (!onRoomScreen()) return "items can be given only on a room screen";
        const ItemInfo& info = item(id);
        for (const std::string& flag : info.pickupFlags) {
            const MyVar::FieldInfo* f = MyVar::field(flag);
            if (f && f->get(var) == "false") {
                f->set(var, "true");
                break;
            }
        }
        if (info.counted) play_.inventory.takeCounted(id);
        else subtakeInv(id);
        return "";
    };
    // The strip scrolls to the page that shows item N, as a player would scroll it.
    // The strip's content shows through its clip window: an item above it needs Down_Arr,
    // one below it Up_Arr (which moves the content up).
    hooks.stripPlace = [this](int id) -> GameHooks::StripPlace {
        Clip* content = play_.inventory.stripContent();
        Clip* md = play_.inventory.itemClip(id);
        if (std::find(array.begin(), array.end(), id) == array.end() || !content || !md) return {};
        GameHooks::StripPlace place{"/pannals/content/md" + std::to_string(id), ""};
        if (!content->clipRect() || !content->parent()) return place;
        Rect window = content->parent()->worldTransform().mapRect(*content->clipRect());
        Rect item = md->stageBounds();
        double mid = item.y + item.h / 2;
        if (mid >= window.y + window.h) place.arrow = "/pannals/Up_Arr";
        else if (mid < window.y) place.arrow = "/pannals/Down_Arr";
        return place;
    };
    hooks.outlined = [this] { return hotspotOutlines_ ? hotspotOutlines_->outlined() : std::vector<const Clip*>{}; };
}

}  // namespace qv
