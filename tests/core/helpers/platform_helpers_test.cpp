/*
 * Checks that biometrics report themselves absent, that the application data folder is found, and
 * which addresses may be used for transport.
 */
#include "core/helpers/biometric_service.h"
#include "core/helpers/os_platform_helper.h"
#include "core/helpers/transport_policy.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(BiometricService, ThisPlatformHasNoBiometrics)
{
    const BiometricService service;
    EXPECT_TRUE(QCoro::waitFor(service.available()).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(service.isAvailable()));
    EXPECT_FALSE(QCoro::waitFor(service.authenticate("Use biometrics to sign in")));
}

TEST(OSPlatformHelper, ApplicationDataPathIsTheAppsOwnDocumentsFolder)
{
    const QString path = QCoro::waitFor(OSPlatformHelper::getApplicationDataPath());
    EXPECT_EQ(path, QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("documents"));
    // The folder has to exist once the call completes, so a caller can write there without
    // creating it.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(TransportPolicy, HttpsOrLoopbackHttpOnly)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case c : {Case{"https://central.example.com/macos/update.xml", true},
                         Case{"http://127.0.0.1:8080/x", true}, Case{"http://localhost/x", true},
                         Case{"http://[::1]:9000/x", true}, Case{"http://127.8.0.1/x", true},
                         Case{"http://central.example.com/x", false}, Case{"http://10.0.0.5/x", false},
                         Case{"http://127.0.0.1.example.com/x", false}, Case{"ftp://127.0.0.1/x", false},
                         Case{"file:///etc/passwd", false}, Case{"/macos/update.xml", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isAllowedTransport(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
}
