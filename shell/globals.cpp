#include "shell/globals.h"

#include <utility>

void InitGlobals()
{
    Globals.superServiceModule.SystemAvatarAddresses = ValueArray<TextValue>(13);
    Globals.superServiceModule.SlotAvatarAddresses = ValueArray<TextValue>(8);
    Globals.superServiceModule.WangwangAccounts = {};
    Globals.superServiceModule.LinkAddresses = {};
    Globals.trafficTool.VisitedBoxTags = {};
    Globals.serviceCenterModule.ServiceKeyNames = {};
}

void FreeGlobals()
{
    // Moved out, the texts and lists leave their memory with `released`, which frees it
    // here; a plain assignment of fresh values could keep a text's buffer.
    const ProgramGlobals released = std::move(Globals);
    Globals = {};
}

void ResetGlobalsForTests()
{
    FreeGlobals();
    InitGlobals();
}
