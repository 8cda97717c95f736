#pragma once

#include "AppDelegate.h"
#include "DevServiceProcess.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "Wait.h"

#include <AppLayouts.h>

#include <DocumentsDirectory.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The whole app launched offscreen on a new device against a development service of its own,
// on the test clock; each case drives it from the sign-in screen on.
class LaunchedAppTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(documents.isValid());
        registerLayouts();
        ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
        setDocumentsDirectory(documents.path());
        application()->launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
        application()->handleApplicationState(Qt::ApplicationActive);
        ASSERT_TRUE(waitUntil([this] { return driver().find(QStringLiteral("txtLogin")); }));
    }

    static UIApplication* application() { return UIApplication::sharedApplication(); }
    TouchDriver driver() const { return TouchDriver(application()->keyWindow()); }

    TestClock clock;
    DevServiceProcess service;
    QTemporaryDir documents;
};
