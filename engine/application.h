#pragma once
// The application object the platform drives, and the GL view it draws into.
#include <string>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Recorded only: nothing reads it back on this machine.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return {1024, 768}; }

private:
    explicit GLView(std::string name) : name_(std::move(name)) {}
    std::string name_;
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
