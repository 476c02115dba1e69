#pragma once
// The application object the platform drives, and the GL view it draws into.
#include <string>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The view the frames go to: a name and the size of the window or surface it
// stands for. Start-up makes one of the design size when the platform made none.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name, Size frameSize = {1024, 768});
    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frameSize_; }

private:
    GLView(std::string name, Size frameSize) : name_(std::move(name)), frameSize_(frameSize) {}
    std::string name_;
    Size frameSize_;
};

class Application {
public:
    virtual ~Application();
    // The single instance (the director keeps it), or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace engine
