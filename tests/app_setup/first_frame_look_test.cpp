/*
 * Records a look, made of window colour, font and direction, to a file and checks what comes back
 * from it. The tests share one dark right-to-left look; where a second is needed, it differs only
 * in colour and direction. The reader's result tests false when there is no usable look, which
 * covers both an absent file and a damaged one. Each test has its own temporary folder, so no
 * record carries over to another.
 */
#include "app_setup/first_frame_look.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
FirstFrameLook arabicDark()
{
    QFont font(QStringLiteral("Almarai"));
    font.setFamilies({QStringLiteral("Almarai"), QStringLiteral("Poppins")});
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    return {QColor(0x12, 0x14, 0x1a), font, Qt::RightToLeft};
}

// WriteOnly empties an existing file first, so a shorter text leaves no tail of the old one. The
// file is flushed and closed when `f` goes out of scope, before the caller reads the path. The
// return type has to be void because a failing ASSERT_TRUE returns without a value.
void write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

// Two looks of the same length recorded within one step of the file system's clock: the second
// is read, not what an earlier read of the same path left behind.
TEST(FirstFrameLook, ALookRewrittenAtTheSameSizeAndTimeIsReadAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first-frame.ini"));
    const FirstFrameLook dark = arabicDark();
    ASSERT_TRUE(recordFirstFrameLook(path, dark));
    // Taken before the second record, so that the rewritten file can be given the first one's time
    // again.
    const QDateTime stamp = QFileInfo(path).lastModified();
    ASSERT_EQ(readFirstFrameLook(path), dark);

    FirstFrameLook light = dark;
    light.window = QColor(0xf7, 0xf9, 0xfc);
    light.direction = Qt::LeftToRight;
    ASSERT_TRUE(recordFirstFrameLook(path, light));
    {
        QFile f(path);
        // ReadWrite keeps the content, where WriteOnly alone would truncate the look just
        // recorded; setFileTime needs the file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(readFirstFrameLook(path), light);
}

TEST(FirstFrameLook, ReadsBackWhatWasRecordedWithTheFontsFallbacks)
{
    QTemporaryDir dir;
    // A folder that does not exist yet, as the cache folder at the first start.
    const QString path = dir.filePath(QStringLiteral("cache/Tavrin/first-frame.ini"));
    EXPECT_FALSE(readFirstFrameLook(path)) << "nothing recorded yet";

    const FirstFrameLook look = arabicDark();
    ASSERT_TRUE(recordFirstFrameLook(path, look));
    const auto read = readFirstFrameLook(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->window, look.window);
    EXPECT_EQ(read->font.families(), look.font.families());
    EXPECT_EQ(read->font.pixelSize(), 15);
    EXPECT_EQ(read->font.weight(), QFont::Medium);
    EXPECT_EQ(read->direction, Qt::RightToLeft);

    FirstFrameLook light = look;
    light.window = QColor(0xf7, 0xf9, 0xfc);
    light.direction = Qt::LeftToRight;
    ASSERT_TRUE(recordFirstFrameLook(path, light));
    EXPECT_EQ(readFirstFrameLook(path), light) << "a changed look replaces the old one";
}

TEST(FirstFrameLook, AFileThatDoesNotReadBackWholeIsNoLook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first-frame.ini"));
    ASSERT_TRUE(recordFirstFrameLook(path, arabicDark()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    struct Case {
        const char* name;
        QByteArray text;
    };
    // QByteArray::replace changes the array in place, so each case edits a fresh copy and `good`
    // stays whole.
    auto replaced = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    const std::vector<Case> cases{
        {"empty", ""},
        {"no colour", replaced("window=", "colour=")},
        {"a colour that is none", replaced("window=#ff12141a", "window=#zz")},
        {"a font that is none", replaced("font=\"", "font=\",")},
        {"no direction", replaced("direction=rtl", "")},
        {"an unknown direction", replaced("direction=rtl", "direction=up")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A replacement that finds nothing returns the text unchanged. This stops such a case
        // here, before a look that reads back well is mistaken for a reader that accepts damage.
        ASSERT_NE(c.text, good);
        write(path, c.text);
        EXPECT_FALSE(readFirstFrameLook(path));
    }
}
