#include "engine/picture.h"

#include "engine/director.h"

namespace engine {

Picture* Picture::create(const std::string& file) {
    auto* picture = new Picture();
    return handOut(picture, picture->initWithFile(file));
}

// A missing picture still builds: the game never tests what it loads, so the
// failure is made loud in the report instead of fatal.
bool Picture::initWithFile(const std::string& file) {
    setTexture(file);
    return true;
}

void Picture::setTexture(const std::string& file) {
    Director& director = Director::get();
    file_ = file;
    if (const auto size = director.assets().pictureSize(file)) {
        setContentSize(*size);
    } else {
        setContentSize({0, 0});
        director.observer().error("missing picture \"" + file + "\"");
    }
}

}  // namespace engine
