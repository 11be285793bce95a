#pragma once
// Pictures and text turned into pixels (the engine's PictureMaker), and pixels written to files.
#include <string>

#include "engine/picture_maker.h"

namespace qv::platform {

class Graphics : public PictureMaker {
public:
    virtual bool savePng(const Image& img, const std::string& path, std::string* error) = 0;
};

}  // namespace qv::platform
