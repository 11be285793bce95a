#include "platform/web/browser_storage.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/log.h"

namespace qv::web {

namespace {

std::function<void()> whenMounted;

// Writes the data folder out to IndexedDB; one write at a time, and one more if a save came
// while a write ran. Module.qvStoreWrites counts the writes done (the browser test waits on it).
void writeOut() {
    EM_ASM({
        if (Module.qvWriting) { Module.qvWriteAgain = true; return; }
        Module.qvWriting = true;
        var done = function(err) {
            if (err) console.error('the saved game could not be kept in the browser: ' + err);
            Module.qvStoreWrites = (Module.qvStoreWrites || 0) + 1;
            if (Module.qvWriteAgain) { Module.qvWriteAgain = false; FS.syncfs(false, done); }
            else Module.qvWriting = false;
        };
        FS.syncfs(false, done);
    });
}

class BrowserStore : public platform::Store {
public:
    explicit BrowserStore(std::unique_ptr<platform::Store> inner) : inner_(std::move(inner)) {}
    std::optional<platform::StoreValue> get(const std::string& key) const override { return inner_->get(key); }
    void set(const std::string& key, platform::StoreValue value) override { inner_->set(key, std::move(value)); }
    size_t size() const override { return inner_->size(); }
    bool clear() override {
        bool ok = inner_->clear();
        writeOut();
        return ok;
    }
    // The page's files have no owner or permission that could keep one from being removed;
    // the store's own probe (a hard link) is one the page's file system does not offer.
    bool canClear() const override { return true; }
    bool flush() override {
        bool ok = inner_->flush();
        if (ok) writeOut();
        return ok;
    }
    std::string lastError() const override { return inner_->lastError(); }

private:
    std::unique_ptr<platform::Store> inner_;
};

}  // namespace

void mountBrowserStorage(std::function<void()> ready) {
    whenMounted = std::move(ready);
    // SDL names the data folder; it is mounted before anything is written into it.
    char* folder = SDL_GetPrefPath("Quarvel", "quarvel");
    std::string path = folder ? folder : "/data/";
    SDL_free(folder);
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    EM_ASM({
        var path = UTF8ToString($0);
        try { FS.mkdirTree(path); } catch (e) {}
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(err) {
            if (err) console.error('the saved game could not be read from the browser: ' + err);
            Module._qv_storage_mounted();
        });
    }, path.c_str());
}

std::unique_ptr<platform::Store> keepInBrowser(std::unique_ptr<platform::Store> store) {
    return std::make_unique<BrowserStore>(std::move(store));
}

}  // namespace qv::web

extern "C" EMSCRIPTEN_KEEPALIVE void qv_storage_mounted() {
    if (auto fn = std::move(qv::web::whenMounted)) fn();
}
