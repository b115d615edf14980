#include "generators/full_screen_module_window.h"

using namespace platform;

namespace {

std::vector<HandlerBinding> Handlers() { return {}; }

}  // namespace

const WindowClass FullScreenModuleWindow{"FullScreenModuleWindow", "layouts/full_screen_module.json", Handlers};
