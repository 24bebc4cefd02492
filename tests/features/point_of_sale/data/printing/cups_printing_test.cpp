/*
 * Prints a real receipt through a private CUPS scheduler and examines the PDF that comes out of
 * its queue. A test first asks whether the sandbox can run, then constructs it, then adds the
 * queue, and after that the printing code may be used. CUPS_SERVER leads that code to the private
 * scheduler; it applies to the whole process, so two sandboxes must not be alive at once. The
 * other tests cover an unknown queue and the media keywords, the latter without any scheduler.
 */
#include "features/point_of_sale/data/printing/cups_printing.h"
#include "features/point_of_sale/data/printing/thermal_print_service.h"
#include "features/point_of_sale/data/printing/thermal_printer_service.h"

#include "core/time/clock.h"
#include "support/pdf_text.h"
#include "support/start_task.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrin::pos {
namespace {

using tavrin::testing::startTask;
using tavrin::testing::waitUntil;

// A private CUPS scheduler on a socket in a temporary folder, with one cups-pdf queue that
// writes into that folder. cups-pdf reads its settings from /etc/cups only, so the queue's own
// settings file goes there for the test's lifetime.
class CupsSandbox {
public:
    // Used as the queue's name in lpadmin, and the id under which the printer listing reports it.
    static inline const QString kQueue = QStringLiteral("tavrin_pdf");

    // Why the sandbox cannot run here, or empty when it can.
    static QString whyNot()
    {
        if (geteuid() != 0)
            return QStringLiteral("cups-pdf runs only under a scheduler started as root; run the tests as root");
        for (const char* path : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf",
                                 "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "/usr/lib/cups/filter/pstops"})
            if (!QFileInfo::exists(QString::fromLatin1(path)))
                return QStringLiteral("%1 is missing: install cups and printer-driver-cups-pdf (scripts/install-deps.sh)")
                    .arg(QString::fromLatin1(path));
        if (!QFileInfo(QStringLiteral("/etc/cups")).isWritable())
            return QStringLiteral("/etc/cups is not writable, so the cups-pdf queue cannot be given an output folder");
        return {};
    }

    CupsSandbox()
    {
        // The settings file lives in the shared /etc/cups, so the process id keeps test runs going
        // on at the same time from overwriting each other's file.
        m_instance = QStringLiteral("tavrintest%1").arg(QCoreApplication::applicationPid());
        const QString d = m_dir.path();
        // QTemporaryDir creates a folder that its owner alone can enter. CUPS runs filters and
        // backends under another account, which must be able to pass through to the folders below.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log", "out"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        // These are Qt flags, not an octal mode: each hex digit is one class of user, and 7 grants
        // read, write and execute. Helpers under other accounts can then write to tmp and out.
        const auto everyone = QFileDevice::Permissions(0x7777);
        QFile::setPermissions(d + QStringLiteral("/tmp"), everyone);
        QFile::setPermissions(d + QStringLiteral("/out"), everyone);
        // Everything the scheduler writes stays in the temporary folder, while its programs and
        // data files still come from the installed CUPS.
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "SystemGroup root\n")
                  .arg(d));
        // The scheduler listens on a socket file and on no network port. Requests need no login,
        // so lpadmin can add the queue without a password prompt.
        write(d + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(d));
        // Both the per-user and the anonymous output folders point to the same place, so the PDF
        // lands where writtenPdfs looks, whoever the job belongs to.
        write(instanceConf(), QStringLiteral("Out %1/out\nAnonDirName %1/out\nLabel 0\n").arg(d));
        // The CUPS client library takes its server from this variable, so it has to be set before
        // the printing code makes its first call.
        qputenv("CUPS_SERVER", socket().toUtf8());
        // With -f the scheduler stays in the foreground, so it remains this QProcess's child and
        // the destructor can stop it.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    }
    // The scheduler is stopped and waited for before its settings file goes. The temporary folder
    // is removed later still, when the members are destroyed.
    ~CupsSandbox()
    {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
        QFile::remove(instanceConf());
        qunsetenv("CUPS_SERVER");
    }

    // Waits for the scheduler's socket and adds the queue; the error text when that fails.
    QString addQueue()
    {
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        // A started process is not yet a listening one; the appearance of the socket file shows
        // that lpadmin can connect.
        if (!waitUntil([&] { return QFileInfo::exists(socket()); }, 15000))
            return QStringLiteral("cupsd made no socket: ") + log();
        QProcess admin;
        // The part after cups-pdf:/ selects the settings file written in the constructor. -E must
        // come after -p: there it enables the queue and lets it accept jobs, while before it the
        // option asks for encryption. -D sets the description that later shows as the printer's
        // name.
        admin.start(QStringLiteral("/usr/sbin/lpadmin"),
                    {QStringLiteral("-h"), socket(), QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/") + m_instance, QStringLiteral("-P"),
                     QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E"),
                     QStringLiteral("-D"), QStringLiteral("Tavrin PDF")});
        admin.waitForFinished(15000);
        if (admin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromUtf8(admin.readAllStandardError());
        return {};
    }

    [[nodiscard]] QStringList writtenPdfs() const
    {
        return QDir(m_dir.path() + QStringLiteral("/out")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    [[nodiscard]] QString outPath(const QString& name) const { return m_dir.path() + QStringLiteral("/out/") + name; }
    // Gives the last 2000 bytes of the error log for failure messages, or an empty string when
    // there is no log to open.
    [[nodiscard]] QString log() const
    {
        QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(2000)) : QString();
    }

private:
    [[nodiscard]] QString socket() const { return m_dir.path() + QStringLiteral("/cups.sock"); }
    [[nodiscard]] QString instanceConf() const
    {
        return QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_instance);
    }
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    // Declared before the process, so it is destroyed after it: the folder is still there while
    // the scheduler shuts down.
    QTemporaryDir m_dir{QStringLiteral("/tmp/tavrin_cups_XXXXXX")};
    QString m_instance;
    QProcess m_cupsd;
};

TEST(CupsPrinting, PrintsAReceiptStraightToACupsPdfQueue)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    auto platform = std::make_shared<CupsPrinting>();
    auto listed = startTask(platform->listPrinters());
    // Two layers again: the outer value says the task has finished, the inner one whether the
    // listing succeeded or brought an error text.
    ASSERT_TRUE(waitUntil([&] { return listed->has_value(); }, 15000));
    ASSERT_TRUE(listed->value().has_value()) << listed->value().error().toStdString();
    const auto& printers = listed->value().value();
    const auto queue = std::find_if(printers.begin(), printers.end(),
                                    [](const PlatformPrinter& p) { return p.id == CupsSandbox::kQueue; });
    // Fatal, because the iterator is dereferenced right after this.
    ASSERT_NE(queue, printers.end());
    EXPECT_EQ(queue->name, "Tavrin PDF");
    EXPECT_TRUE(queue->isAvailable);

    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto ds = std::make_shared<PrinterConfigDatasource>(store);
    // printReceipt is handed just the PDF, so the destination has to come from this saved
    // configuration.
    ds->save(PrinterConfig{queue->name, queue->id, QStringLiteral("system"), true});
    ThermalPrinterServiceImpl service(ds, platform, std::make_shared<QtTimerFactory>(), std::make_shared<SystemClock>());

    ThermalReceiptData ticket;
    ticket.title = QStringLiteral("ORD-0042");
    ticket.subtitle = QStringLiteral("2025-01-01 14:05");
    ticket.itemsTitle = QStringLiteral("Items");
    ticket.itemRows = {{2, QStringLiteral("Green tea")}};
    const auto pdf = ThermalPrintService::buildReceiptPdf(ticket, RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());

    auto printed = startTask(service.printReceipt(*pdf));
    ASSERT_TRUE(waitUntil([&] { return printed->has_value(); }, 15000));
    // Here there is one layer to unwrap: a failed print is reported inside the PrintResult, with
    // its message, and not as an error value.
    ASSERT_EQ(**printed, (PrintResult{true, std::nullopt})) << (*printed)->message.value_or("").toStdString();

    // The queue runs the job through its filters and writes it as a PDF named after the job.
    ASSERT_TRUE(waitUntil([&] { return !cups.writtenPdfs().isEmpty(); }, 60000)) << cups.log().toStdString();
    // The output folder belongs to this sandbox and one job was sent, so the first file is the
    // receipt.
    const QString written = cups.writtenPdfs().front();
    EXPECT_TRUE(written.startsWith(QStringLiteral("Receipt"))) << written.toStdString();
    QByteArray bytes;
    // cups-pdf creates the file first and fills it afterwards.
    const bool complete = waitUntil(
        [&] {
            // The file is read afresh on each try, and bytes keeps the latest content for the
            // checks after the wait.
            QFile out(cups.outPath(written));
            bytes = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
            // A PDF ends with this marker, so finding it means the file is complete. Trimming
            // allows for a line break after it.
            return bytes.trimmed().endsWith("%%EOF");
        },
        60000);
    ASSERT_TRUE(complete) << cups.log().toStdString();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(testing::pdfPageCount(bytes), 1);
}

TEST(CupsPrinting, AQueueThatDoesNotExistIsAnErrorNotAPrint)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    PrintJob job;
    job.pdf = "%PDF-1.4";
    // The sandbox is up and has a working queue, so the error is about the unknown name and not an
    // unreachable scheduler.
    const auto sent = CupsPrinting::printNow(PlatformPrinter::fromSaved("no_such_queue", "Nope"), job);
    ASSERT_FALSE(sent.has_value());
    EXPECT_FALSE(sent.error().isEmpty());
}

TEST(CupsPrinting, MediaKeywordsOfThePageFormats)
{
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::a4)), "A4");
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::a5)), "A5");
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::letter)), "Letter");
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::receipt80mm)), "");
}

} // namespace
} // namespace tavrin::pos
