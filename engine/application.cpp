#include "engine/application.h"

#include "engine/director.h"

namespace engine {

GLView* GLView::create(const std::string& name, Size frameSize) {
    return handOut(new GLView(name, frameSize));
}

Application::Application() { Director::get().setApplication(this); }

Application::~Application() {
    // A later run may build a new application; never leave the director pointing at a dead one.
    if (Director::get().application() == this) Director::get().setApplication(nullptr);
}

Application* Application::getInstance() { return Director::get().application(); }

}  // namespace engine
