#pragma once
// A textured node made from a PNG file name; its content size is the picture's
// pixel size at one point per pixel.
#include <string>

#include "engine/node.h"

namespace engine {

class Picture : public Node {
public:
    // A name that is not an asset still gives a valid 0 x 0 picture, and the
    // run records `error missing picture "NAME"`.
    static Picture* create(const std::string& file);
    bool initWithFile(const std::string& file);

    // Shows another picture; the content size becomes the new picture's size.
    void setTexture(const std::string& file);
    const std::string& getFile() const { return file_; }

    // Drawing changes only: the bounding box stays as it is.
    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Picture() = default;

private:
    std::string file_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
