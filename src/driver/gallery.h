#pragma once
// A gallery of a play for reviewers: a picture of every view the play enters, before and after
// each change there, named by the view's path (the screen, the open close-ups down to the
// innermost, and what stands over them: an examine page, a hint page, a dialog, an ending
// stage), and a contact sheet of them all. While it looks, it checks that every picture the view
// draws was made and has ink: a missing or empty picture is a fault, named with its clip.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/stage.h"
#include "platform/graphics.h"

namespace qv::driver {

class Gallery {
public:
    // Writes into `dir` (which must exist): shot_NNN.png per picture, index.txt (one line per
    // picture: its file and its view's path) and sheet.png. A gallery already in `dir` (an
    // index.txt) is carried on: a further play adds its pictures after those.
    Gallery(std::string dir, platform::Graphics& graphics);

    // The stage of the application now (a restart brings a new one).
    void attach(Stage* stage) { stage_ = stage; }
    // What the device draws over the stage now, named ("interstitial advert"), or "".
    void coverBy(std::function<std::string()> cover) { cover_ = std::move(cover); }

    // The frame as it stands: kept when it differs from the last picture kept. `frame` is the
    // stage's draw list composed (the adverts over it). Returns the faults met (empty if none).
    std::string look(const Image& frame);
    // The path of the view the stage shows now.
    std::string viewPath() const;
    // Writes index.txt and sheet.png; false with *error if a file cannot be written.
    bool finish(std::string* error);

    size_t pictures() const { return shots_.size(); }
    size_t views() const;

private:
    struct Shot {
        std::string file;
        std::string view;
        Image thumb;
    };
    std::string faultsOf(const Clip& c) const;

    std::string dir_;
    platform::Graphics& graphics_;
    Stage* stage_ = nullptr;
    std::function<std::string()> cover_;
    std::vector<Shot> shots_;
    Image last_;
};

}  // namespace qv::driver
