// Customer-service centre: a side-column module with a favourites picture, a title
// picture, one chat line per service person, a mobile number, a QQ number and the
// business hours. The rows and fields are kept in the settings file.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass ServiceCenterModuleWindow;
