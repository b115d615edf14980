// The fixture of the Qt host's tests of windows: a fresh run time on the Qt host and the
// program's state as a run starts, for every test; afterwards the windows' widgets that
// wait for deletion are deleted.
#pragma once

#include "platform/qt/qt_host.h"
#include "platform/runtime.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetRuntimeForTests();
        platform::RuntimeStartup(host_);
        InitGlobals();
    }
    void TearDown() override
    {
        platform::ResetRuntimeForTests();
        FreeGlobals();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::qt::QtHost host_;
};
