/*
 * Runs a throwaway cupsd as a child process, with its configuration, spool, logs and PDF output
 * under one temporary folder, so a test can print and then look at the files produced. A test
 * first asks whyNot() and skips on a non-empty answer, then constructs the sandbox, which writes
 * the settings and launches the scheduler without waiting for it. addQueue() does that waiting and
 * has to succeed before anything is printed. CUPS_SERVER is changed for the whole process, so
 * sandboxes must not overlap within one process.
 */
#pragma once

#include "support/wait.h"

#include "core/printing/printing_backend_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

namespace tavrin::testing {

// A private CUPS scheduler on a socket in a temporary folder, with one cups-pdf queue that
// writes into that folder. cups-pdf reads its settings from /etc/cups only, so the queue's own
// settings file goes there for the test's lifetime.
class CupsSandbox {
public:
    static inline const QString kQueue = QStringLiteral("tavrin_pdf");

    // Why the sandbox cannot run here, or empty when it can.
    static QString whyNot()
    {
        // The checks stop at the first obstacle, so the text names one reason even when several
        // apply.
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
        // The printing stack is the app's plugin, built beside the application library.
        printing::setPrintingPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
        // The process id keeps test programs running side by side apart: process 4321 gets
        // instance tavrintest4321 and the settings file /etc/cups/cups-pdf-tavrintest4321.conf.
        m_instance = QStringLiteral("tavrintest%1").arg(QCoreApplication::applicationPid());
        const QString d = m_dir.path();
        // QTemporaryDir creates its folder for the owner alone. Group and others need read and
        // enter rights here, because CUPS runs parts of a job under other users, who must reach
        // the subfolders.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log", "out"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        const auto everyone = QFileDevice::Permissions(0x7777);
        QFile::setPermissions(d + QStringLiteral("/tmp"), everyone);
        QFile::setPermissions(d + QStringLiteral("/out"), everyone);
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "SystemGroup root\n")
                  .arg(d));
        // Administration is open without a password, which lets lpadmin add the queue unattended;
        // the only listener is the socket in the temporary folder.
        write(d + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(d));
        // Jobs with and without a known user both land in out, the one folder writtenPdfs() lists.
        write(instanceConf(), QStringLiteral("Out %1/out\nAnonDirName %1/out\nLabel 0\n").arg(d));
        // libcups takes a value starting with a slash as a socket path, so printing from this
        // process goes to the sandbox rather than the system's scheduler.
        qputenv("CUPS_SERVER", socket().toUtf8());
        // With -f cupsd stays in the foreground and remains this QProcess's child, which
        // terminate() in the destructor relies on.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    }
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
        // This shows only that the process was launched; the socket appears later, once cupsd has
        // read its configuration, hence the second wait.
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        if (!waitUntil([&] { return QFileInfo::exists(socket()); }, 15000))
            return QStringLiteral("cupsd made no socket: ") + log();
        QProcess admin;
        // The instance name in the cups-pdf:/ address makes the backend read instanceConf(). The
        // position of -E matters: after -p it enables the queue and accepts jobs, while before it
        // lpadmin would ask for encryption.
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
    // The last 2000 bytes of the error log, or an empty string when it cannot be opened.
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

    // Declared before m_cupsd and so destroyed after it: the folder outlives the scheduler using
    // it. The short template also keeps the socket path at 33 characters, well within Linux's
    // limit of about 108 bytes.
    QTemporaryDir m_dir{QStringLiteral("/tmp/tavrin_cups_XXXXXX")};
    QString m_instance;
    QProcess m_cupsd;
};

} // namespace tavrin::testing
