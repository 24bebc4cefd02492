/*
 * Runs the camera adapter against a scripted controller, then decodes drawn barcodes with the real
 * Qt reader, and last checks the built-in device scanner and the arbiter above both adapters. Each
 * test passes one FakeTime wherever a clock is wanted, so pauses and decode limits elapse only
 * when the test calls advance. A detected code travels from the controller or device through the
 * adapter's result signal, and in the arbiter test on through scanned, into a vector the test
 * owns. The fakes log their calls by name, so a test can compare the exact order of calls and not
 * just the final state.
 */
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/data/qt_camera_controller.h"
#include "core/scanning/data/sunmi_scanner_adapter.h"

#include "core/di/service_locator.h"
#include "support/fake_time.h"
#include "support/recording_printing.h"
#include "support/wait.h"

#include "core/media/media_backend_loader.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace tavrin::scanning {
namespace {

using tavrin::testing::FakeTime;
using tavrin::testing::ReleaseGate;

// A camera reader as a script: each start answers the next of `startAnswers` (success when
// they run out); starts can be held to keep them slow.
class FakeCamera final : public CameraController {
public:
    std::vector<std::expected<void, CameraFailure>> startAnswers;
    ReleaseGate startGate;
    // Names are logged on entry, before any waiting, so a start held at the gate already shows up
    // here.
    std::vector<QString> calls;
    bool running = false;
    bool torch = false;
    std::optional<CameraError> err;
    bool disposed = false;

    [[nodiscard]] bool isAvailable() const override { return true; }
    void toggleTorch() override
    {
        torch = !torch;
        Q_EMIT stateChanged();
    }
    QCoro::Task<std::expected<void, CameraFailure>> start() override
    {
        calls.push_back("start");
        co_await startGate.wait();
        // A default-made expected holds success, which is what an empty script answers.
        std::expected<void, CameraFailure> answer;
        if (!startAnswers.empty()) {
            answer = startAnswers.front();
            startAnswers.erase(startAnswers.begin());
        }
        // The fields are set before the signal goes out, so a slot that reads isRunning or error
        // sees the finished attempt.
        running = answer.has_value();
        // A failure may carry no CameraError, only a message; err then stays empty although the
        // start failed.
        err = answer ? std::nullopt : answer.error().camera;
        Q_EMIT stateChanged();
        co_return answer;
    }
    QCoro::Task<std::expected<void, CameraFailure>> stop() override
    {
        calls.push_back("stop");
        running = false;
        co_return std::unexpected(CameraFailure{CameraError{"stopFailed", ""}, {}}); // ignored by the adapter
    }
    [[nodiscard]] bool isRunning() const override { return running; }
    [[nodiscard]] std::optional<CameraError> error() const override { return err; }
    [[nodiscard]] bool torchOn() const override { return torch; }
    void dispose() override { disposed = true; }
};

// Fills the camera part of the failure, the kind the adapter tries again after a pause. A failure
// with that part empty ends the start at once.
std::unexpected<CameraFailure> cameraError(const char* code) { return std::unexpected(CameraFailure{CameraError{code, ""}, {}}); }

// Member order matters: the adapter is given the camera's address and the clock, so both are
// declared before it and destroyed after it.
class CameraAdapterTest : public ::testing::Test {
protected:
    FakeTime time;
    FakeCamera camera;
    CameraScannerAdapter adapter{&camera, time, time};
    std::vector<ScannerResult> results;
    void SetUp() override
    {
        QObject::connect(&adapter, &ScannerInputAdapter::result, [this](const ScannerResult& r) { results.push_back(r); });
    }
};

// One capture with four candidates yields one result. The missing value is skipped, the three
// spaces trim down to nothing, the third comes out without its outer spaces, and "second" is not
// published because a value was already found.
TEST_F(CameraAdapterTest, ACaptureGivesItsFirstNonEmptyRawValueOnly)
{
    ASSERT_TRUE(adapter.start());
    adapter.handleCapture({{std::nullopt, "QR_CODE"}, {QString("   "), "EAN_13"}, {QString(" 6281000000017 "), "EAN_13"},
                           {QString("second"), "QR_CODE"}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].value, "6281000000017");
    EXPECT_EQ(results[0].source, ScannerSource::camera);
    EXPECT_TRUE(adapter.isViewManaged());
}

// Timeline: attempt 1 fails at 0 ms, attempt 2 runs and fails at 600 ms, and the adapter gives up
// at 1200 ms. Each failed start is followed by a stop, and the adapter counts as running through
// both pauses.
TEST_F(CameraAdapterTest, TwoFailedStartsSixHundredMsApartLeaveItIdleAndRestartTriesAgain)
{
    camera.startAnswers = {cameraError("cameraNotAvailable"), cameraError("cameraNotAvailable")};
    // start() succeeds although the camera fails; the camera's failure is read later from
    // lastError.
    ASSERT_TRUE(adapter.start());
    // Nothing has to be waited for: with the gate open, the first attempt and its stop are over
    // when start() returns.
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start", "stop"}));
    EXPECT_TRUE(adapter.isRunning());
    time.advance(599);
    EXPECT_EQ(camera.calls.size(), 2u);
    time.advance(1);
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start", "stop", "start", "stop"}));
    EXPECT_TRUE(adapter.isRunning()) << "gives up only after the second pause";
    time.advance(600);
    EXPECT_FALSE(adapter.isRunning());
    EXPECT_FALSE(adapter.busy());
    ASSERT_TRUE(adapter.lastError().has_value());
    EXPECT_EQ(adapter.lastError()->code, "cameraNotAvailable");

    // The two failures have used up the script, so the next start succeeds. Clearing the log lets
    // the comparison below cover the restart alone.
    camera.calls.clear();
    ASSERT_TRUE(adapter.restart()); // two fresh attempts; the first one works now
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start"}));
    EXPECT_TRUE(adapter.isRunning());
    // A start that works also wipes the error left by the earlier attempts.
    EXPECT_FALSE(adapter.lastError().has_value());
}

// A failure without a CameraError gets no second attempt and no pause, so the clock is not moved
// here and the log holds a single start.
TEST_F(CameraAdapterTest, AnotherErrorEndsTheStartAtOnce)
{
    camera.startAnswers = {std::unexpected(CameraFailure{std::nullopt, "permission denied"})};
    ASSERT_TRUE(adapter.start());
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start"}));
    EXPECT_FALSE(adapter.isRunning());
}

// The stop has to wait for the pending start. If it ran first, the late start would set running to
// true afterwards and leave the camera on with nobody using it.
TEST_F(CameraAdapterTest, AStopDuringASlowStartRunsAfterIt)
{
    camera.startGate.hold();
    ASSERT_TRUE(adapter.start());
    adapter.stop();
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start"}));
    camera.startGate.release();
    EXPECT_EQ(camera.calls, (std::vector<QString>{"start", "stop"}));
    EXPECT_FALSE(camera.running);
}

TEST_F(CameraAdapterTest, FollowsTheTorchAndDisposesTheController)
{
    QSignalSpy torch(&adapter, &CameraScannerAdapter::torchChanged);
    // The torch is changed before the signal because the signal carries no value; the adapter has
    // to ask the controller for the new state.
    camera.torch = true;
    Q_EMIT camera.stateChanged();
    EXPECT_TRUE(adapter.torchOn());
    EXPECT_EQ(torch.count(), 1);
    ASSERT_TRUE(adapter.start());
    adapter.dispose();
    EXPECT_TRUE(camera.disposed);
    EXPECT_TRUE(adapter.isDisposed());
    // After dispose a detection from the controller is ignored, and a further start reports
    // success but leaves the adapter idle.
    Q_EMIT camera.detected({{QString("after"), "QR_CODE"}});
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(adapter.start().has_value());
    EXPECT_FALSE(adapter.isRunning());
}

// --- the decoding path and the Qt camera reader

QImage barcodeImage(ZXing::BarcodeFormat format, const std::string& text, int w, int h)
{
    ZXing::MultiFormatWriter writer(format);
    // Keeps a blank border round the code, which barcode readers need to find its edges.
    writer.setMargin(10);
    const ZXing::BitMatrix m = writer.encode(text, w, h);
    // The size comes from the matrix and not from w and h, since the writer can return a larger
    // matrix when the code does not fit the size asked for.
    QImage img(m.width(), m.height(), QImage::Format_Grayscale8);
    // A set bit is a dark module and is painted black, the rest white.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            img.setPixel(x, y, m.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

TEST(CameraDecoding, GeneratedCodesComeBackThroughTheReader)
{
    FakeTime time;
    QtCameraController reader(time);
    CameraScannerAdapter adapter(&reader, time, time);
    std::vector<QString> values;
    QObject::connect(&adapter, &ScannerInputAdapter::result, [&](const ScannerResult& r) { values.push_back(r.value); });
    struct Case {
        ZXing::BarcodeFormat format;
        std::string text;
        int w, h;
    };
    // EAN-13 ends in a check digit. For 628100000001 the weighted sum is 14 + 3 * 4 = 26, so the
    // last digit must be 4 to reach 30. Code 128 takes the text ending in 7 because it has no such
    // rule for its content.
    for (const Case& c : {Case{ZXing::BarcodeFormat::QRCode, "PICKUP-42", 240, 240},
                          Case{ZXing::BarcodeFormat::Code128, "6281000000017", 400, 120},
                          Case{ZXing::BarcodeFormat::EAN13, "6281000000014", 400, 140}}) {
        const auto found = decodeBarcodes(barcodeImage(c.format, c.text, c.w, c.h));
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].rawValue, QString::fromStdString(c.text));
    }
    EXPECT_TRUE(decodeBarcodes(QImage(200, 200, QImage::Format_Grayscale8)).empty());

    // A frame reaches the adapter as a scan only while it runs.
    reader.handleFrame(barcodeImage(ZXing::BarcodeFormat::QRCode, "before-start", 200, 200));
    EXPECT_TRUE(values.empty()) << "an idle adapter publishes nothing";
    ASSERT_TRUE(adapter.start()); // running until its start attempts have failed
    reader.handleFrame(barcodeImage(ZXing::BarcodeFormat::Code128, "ORD-0042", 400, 120));
    EXPECT_EQ(values, (std::vector<QString>{"ORD-0042"}));
}

TEST(QtCameraController, ShowsEveryFrameAndDecodesAtMostOneEveryQuarterSecondOnItsClock)
{
    FakeTime time;
    QtCameraController reader(time);
    ASSERT_NE(reader.preview(), nullptr) << "the preview's frames come from the reader";
    int shown = 0;
    QObject::connect(reader.preview(), &CameraFrames::frameChanged, [&](const QImage& frame) {
        EXPECT_FALSE(frame.isNull());
        ++shown;
    });
    std::vector<std::vector<BarcodeDetection>> detected;
    QObject::connect(&reader, &CameraController::detected, [&](const std::vector<BarcodeDetection>& b) { detected.push_back(b); });
    const QImage picture = barcodeImage(ZXing::BarcodeFormat::QRCode, "ORD-7", 200, 200);

    // The normal detection speed: the first frame is decoded; the next ones wait until 250 ms have
    // passed since the last decode, and a code still in view is reported again. Every one is shown.
    int sent = 0;
    // Counted from the first frame, the frames arrive at 0, 200, 249, 250, 499 and 750 ms, and
    // those at 0, 250 and 750 are decoded. The one at 499 is only 249 ms after the last decode, so
    // the limit runs from that decode and not from the last frame.
    for (const auto& [advanceMs, decodedSoFar] : std::vector<std::pair<int, int>>{{0, 1}, {200, 1}, {49, 1}, {1, 2}, {249, 2}, {251, 3}}) {
        time.advance(advanceMs);
        reader.frameArrived(picture);
        ++sent;
        EXPECT_EQ(int(detected.size()), decodedSoFar) << "at " << time.nowMs();
        EXPECT_EQ(shown, sent);
    }
    ASSERT_EQ(detected.back().size(), 1u);
    EXPECT_EQ(detected.back()[0].rawValue, QStringLiteral("ORD-7"));
}

// Without a camera, and without the media plugin at all, the reader says the camera is not
// available; the adapter gives up after its attempts.
TEST(QtCameraController, ReportsTheCameraUnavailableWithoutOneOrWithoutTheMediaPlugin)
{
    // An empty folder plays the part of a missing plugin.
    QTemporaryDir empty;
    // The missing plugin first: once loaded, a plugin stays for the run.
    for (const QString& folder : {empty.path(), QStringLiteral(TAVRIN_BINARY_DIR "/bin")}) {
        SCOPED_TRACE(folder.toStdString());
        media::setMediaPluginFolder(folder);
        // Only the second round has a plugin to load, so the first round has already been checked
        // when a machine with a camera skips the rest.
        if (folder != empty.path()) {
            ASSERT_TRUE(media::mediaBackend()) << "the build's plugin loads";
            if (QtCameraController::cameraAttached())
                GTEST_SKIP() << "this machine has a camera; the unavailable path cannot be seen here";
        }
        FakeTime time;
        QtCameraController reader(time);
        EXPECT_FALSE(reader.isAvailable());
        reader.toggleTorch(); // nothing to light
        EXPECT_FALSE(reader.torchOn());
        CameraScannerAdapter adapter(&reader, time, time);
        ASSERT_TRUE(adapter.start());
        // Two steps, one for each pause: the second pause begins only once the second attempt,
        // made at the end of the first, has failed.
        time.advance(600);
        time.advance(600);
        EXPECT_FALSE(adapter.isRunning());
        EXPECT_FALSE(reader.isRunning());
        ASSERT_TRUE(adapter.lastError().has_value());
        EXPECT_EQ(adapter.lastError()->code, QtCameraController::kNotAvailable);
    }
    media::setMediaPluginFolder({});
}

// --- the built-in device scanner and the arbiter's trigger

class FakeDeviceScanner final : public SunmiScannerService {
public:
    // The fake never produces a code by itself; a test emits scanned on it to play the device's
    // answer.
    std::vector<QString> calls;
    void open() override { calls.push_back("open"); }
    void close() override { calls.push_back("close"); }
    void startScan() override { calls.push_back("startScan"); }
    void stopScan() override { calls.push_back("stopScan"); }
};

TEST(SunmiScannerAdapter, OnlyWhenTheServiceIsRegistered)
{
    FakeTime time;
    ServiceLocator sl;
    EXPECT_EQ(SunmiScannerAdapter::tryCreate(sl, time, time), nullptr);
    // The interface is named explicitly because make_shared yields the fake's own type, while the
    // adapter looks for the service by its interface.
    sl.registerSingleton<SunmiScannerService>(std::make_shared<FakeDeviceScanner>());
    EXPECT_NE(SunmiScannerAdapter::tryCreate(sl, time, time), nullptr);
}

TEST(ScanArbiter, ArmsAndDisarmsTheDeviceTriggerOfRunningAdapters)
{
    FakeTime time;
    // Shared with the adapter, so the test can still read the call log and emit the device's
    // signal.
    auto device = std::make_shared<FakeDeviceScanner>();
    SunmiScannerAdapter sunmi(device, time, time);
    FakeCamera cameraReader;
    CameraScannerAdapter camera(&cameraReader, time, time);
    ScanArbiter arbiter({&camera, &sunmi}, time);
    std::vector<ScannerResult> scans;
    QObject::connect(&arbiter, &ScanArbiter::scanned, [&](const ScannerResult& r) { scans.push_back(r); });

    arbiter.armSoftwareTrigger(); // not started: nothing to arm
    EXPECT_FALSE(sunmi.isArmed());
    arbiter.start();
    EXPECT_TRUE(cameraReader.calls.empty()) << "the camera is the view's to start";
    EXPECT_EQ(device->calls, (std::vector<QString>{"open"}));
    arbiter.armSoftwareTrigger();
    EXPECT_TRUE(sunmi.isArmed());
    EXPECT_TRUE(sunmi.triggerPending());
    arbiter.disarmSoftwareTrigger();
    EXPECT_FALSE(sunmi.isArmed());
    EXPECT_FALSE(sunmi.triggerPending());
    EXPECT_EQ(device->calls, (std::vector<QString>{"open", "startScan", "stopScan"}));

    // This time nobody disarms; the trigger runs out after kTriggerMs.
    arbiter.armSoftwareTrigger();
    time.advance(SunmiScannerAdapter::kTriggerMs); // the triggered scan ends by itself
    EXPECT_FALSE(sunmi.isArmed());
    // The code arrives after the trigger has ended and is still delivered, so being armed is no
    // condition for receiving. The tab and the line end are trimmed off.
    Q_EMIT device->scanned(QStringLiteral("\t6281000000017\r\n"));
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].value, "6281000000017");
    EXPECT_EQ(scans[0].source, ScannerSource::builtIn);
    // Disposing the arbiter disposes its adapters too, including the camera it never started.
    arbiter.dispose();
    EXPECT_TRUE(sunmi.isDisposed());
    EXPECT_TRUE(camera.isDisposed());
}

} // namespace
} // namespace tavrin::scanning
