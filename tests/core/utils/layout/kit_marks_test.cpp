#include "core/utils/layout/kit_marks.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tavrin::ui;

namespace {
QFont sized(int px)
{
    QFont f;
    f.setPixelSize(px);
    f.setWeight(QFont::DemiBold);
    return f;
}
} // namespace

// A style sheet on an ancestor stops Qt handing a container's font to its children; a control
// that takes its container's type has it anyway, and follows it when it changes.
TEST(KitMarks, AControlTakesItsContainersTypeUnderAStyledAncestor)
{
    QWidget window;
    window.setStyleSheet(QStringLiteral("QPushButton{color:#123456;}"));
    auto* container = new QWidget(&window);
    container->setFont(sized(19));
    auto* taking = new QPushButton(QStringLiteral("Taking"), container);
    auto* bare = new QPushButton(QStringLiteral("Bare"), container);
    takeContainerType(taking);
    window.ensurePolished();
    taking->ensurePolished();
    bare->ensurePolished();

    EXPECT_EQ(taking->font().pixelSize(), 19);
    EXPECT_EQ(taking->font().weight(), QFont::DemiBold);
    EXPECT_NE(bare->font().pixelSize(), 19) << "the style sheet no longer hides the container's font";

    container->setFont(sized(23));
    EXPECT_EQ(taking->font().pixelSize(), 23);

    // Marking twice keeps one follower, and a control moved elsewhere no longer follows.
    takeContainerType(taking);
    EXPECT_EQ(taking->findChildren<QObject*>(QStringLiteral("kitContainerType"), Qt::FindDirectChildrenOnly).size(), 1);
    auto* other = new QWidget(&window);
    taking->setParent(other);
    container->setFont(sized(27));
    EXPECT_NE(taking->font().pixelSize(), 27);
}
