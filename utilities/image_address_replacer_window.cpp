#include "utilities/image_address_replacer_window.h"

using namespace platform;

namespace {

std::vector<HandlerBinding> Handlers() { return {}; }

}  // namespace

const WindowClass ImageAddressReplacerWindow{"ImageAddressReplacerWindow", "layouts/image_address_replacer.json", Handlers};
