#include "generators/side_module_window.h"

using namespace platform;

namespace {

std::vector<HandlerBinding> Handlers() { return {}; }

}  // namespace

const WindowClass SideModuleWindow{"SideModuleWindow", "layouts/side_module.json", Handlers};
