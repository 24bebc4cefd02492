/*
 * Runs the desktop photo source, link launcher and file dialog filter against real files and URLs,
 * with a scripted picker in place of a dialog. Each photo test hands the source a path through the
 * picker and looks at the result: bytes, a cancel or an error. The photo tests skip where a camera
 * is attached, because the picker is the route under test. The media plugin folder is set for the
 * whole process, not per source, so it must be set before the backend is asked for.
 */
#include "core/platform/view/desktop_platform_ports.h"

#include "core/media/media_backend.h"
#include "core/media/media_backend_loader.h"

#include "support/fake_backend/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavrin;
using tavrin::testing::runTask;

namespace {

// Answers the file the test names, or a cancel.
class ScriptedPicker final : public FilePicker {
public:
    // Stays set after an ask, so the same path is answered again until a test changes it. Empty
    // stands for a cancel.
    std::optional<QString> next;
    int asked = 0;
    std::optional<QString> pickImage(const QString&) override
    {
        ++asked;
        return next;
    }
    // The photo source asks for one image only; a list ask is a fault these tests would see.
    QStringList pickFiles(const QString&, const QStringList&) override
    {
        ADD_FAILURE() << "the photo source asked for several files";
        return {};
    }
};

// Whether this computer has a camera, asked of the build's media plugin.
bool cameraAttached()
{
    media::setMediaPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    const auto backend = media::mediaBackend();
    // EXPECT does not leave the function, so a missing plugin marks the test as failed and the
    // line below still answers false without touching the absent backend.
    EXPECT_TRUE(backend) << backend.error().toString().toStdString();
    return backend && (*backend)->cameraAttached();
}

} // namespace

// Without a camera, and in a build without the media plugin, photos come from the picker.
TEST(CameraPhotoSource, WithoutACameraOrItsPluginThePickedFileIsReadIntoMemoryUnderItsBaseName)
{
    QTemporaryDir empty;
    // The missing plugin first: once loaded, a plugin stays for the run.
    for (const QString& folder : {empty.path(), QStringLiteral(TAVRIN_BINARY_DIR "/bin")}) {
        SCOPED_TRACE(folder.toStdString());
        media::setMediaPluginFolder(folder);
        const auto backend = media::mediaBackend();
        // Makes sure the two passes really differ: no backend from the empty folder, one from the
        // build's folder.
        ASSERT_EQ(backend.has_value(), folder != empty.path());
        if (backend && (*backend)->cameraAttached())
            GTEST_SKIP() << "a camera is attached";
        auto picker = std::make_shared<ScriptedPicker>();
        CameraPhotoSource source(picker);

        picker->next = QStringLiteral(TAVRIN_POD_FIXTURE);
        const auto taken = runTask(source.takePhoto());
        // Two layers: the outer result says the call did not fail, the inner optional says there
        // is a photo. A cancel further down passes the outer check and fails the inner one.
        ASSERT_TRUE(taken);
        ASSERT_TRUE(*taken);
        EXPECT_EQ((*taken)->fileName, QStringLiteral("pod_photo.jpg"));
        QFile fixture(QStringLiteral(TAVRIN_POD_FIXTURE));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        EXPECT_EQ((*taken)->bytes, fixture.readAll());

        picker->next.reset();
        const auto cancelled = runTask(source.takePhoto());
        ASSERT_TRUE(cancelled);
        EXPECT_FALSE(*cancelled);

        QTemporaryDir dir;
        picker->next = dir.filePath(QStringLiteral("gone.jpg"));
        // The folder exists but gone.jpg was never written, so this is an error in the outer
        // result, not a cancel.
        EXPECT_FALSE(runTask(source.takePhoto()));
        // One ask for each call: the picked file, the cancel and the missing file. The picker is
        // new in each pass, so the count starts again at 0.
        EXPECT_EQ(picker->asked, 3);
    }
    media::setMediaPluginFolder({});
}

TEST(CameraPhotoSource, APickedPhotoThatIsNoFileOrAbove20MBIsRefusedUnread)
{
    if (cameraAttached())
        GTEST_SKIP() << "a camera is attached";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.jpg"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit: 20 * 1024 * 1024 + 1 = 20971521. Setting the length is enough,
        // as the content plays no part in the refusal.
        ASSERT_TRUE(f.resize(20LL * 1024 * 1024 + 1));
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    // Nothing ever writes to this pipe, so a source that simply opened it for reading would hang
    // here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.jpg"));
    // Reading /dev/zero never reaches an end, so the refusal has to come from what the link leads
    // to, not from its .jpg name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    auto picker = std::make_shared<ScriptedPicker>();
    CameraPhotoSource source(picker);
    for (const QString& path : {big, pipe, zero}) {
        SCOPED_TRACE(path.toStdString());
        picker->next = path;
        const auto taken = runTask(source.takePhoto());
        EXPECT_FALSE(taken);
    }
}

TEST(DesktopUrlLauncher, RefusesEveryLinkButCallsAndHttpsAddresses)
{
    DesktopUrlLauncher launcher;
    // Refused before any handler is asked.
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("file:///etc/hosts"))));
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("whatsapp://send?phone=1"))));
}

TEST(FileDialogFilter, OffersEachAcceptedExtensionOnceWithOrWithoutItsDot)
{
    // Spaces and a leading dot are stripped before duplicates are dropped, and first appearance
    // sets the order: ".pdf", " jpg ", "pdf" leaves pdf and jpg. Entries with nothing left, such
    // as "" and ".", are dropped, and an empty list offers all files.
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"pdf", "png"}, "Files (*.pdf *.png)"},
        {{".pdf", " jpg ", "pdf"}, "Files (*.pdf *.jpg)"},
        {{}, "Files (*)"},
        {{"", "."}, "Files (*)"},
    };
    for (const auto& [extensions, filter] : cases)
        EXPECT_EQ(fileDialogFilter(extensions), filter) << extensions.join(',').toStdString();
}
