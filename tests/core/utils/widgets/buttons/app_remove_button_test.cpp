#include "core/utils/widgets/buttons/app_remove_button.h"
#include "core/utils/layout/theme.h"
#include "app_action_button_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::action_button;

namespace {

QImage render(AppRemoveButton& b)
{
    QImage img(b.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    b.render(&img, {}, {}, QWidget::DrawChildren); // no window background: only what the button paints
    return img;
}

bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8; }

} // namespace

// The cross sits in the role's colour at the centre; the frame is drawn only where asked, at the
// square's side, and the button keeps that side whatever the layout offers.
TEST(AppRemoveButtonTest, RoleColourFrameAndSide)
{
    Host host;
    const ColorScheme& s = themeOf(&host.root).scheme;
    struct Case {
        int side;
        double inset;
        AppRemoveButton::Frame frame;
        AppRemoveButton::Role role;
        QColor cross;
        const char* name;
        bool framed;
    };
    const Case cases[] = {
        {26, 5, AppRemoveButton::Frame::none, AppRemoveButton::Role::remove, s.error, "remove", false},
        {28, 8.4, AppRemoveButton::Frame::tintedCircle, AppRemoveButton::Role::remove, s.error, "remove", true},
        {32, 8, AppRemoveButton::Frame::outlinedSquare, AppRemoveButton::Role::close, s.onSurface, "close", true},
    };
    for (const Case& c : cases) {
        AppRemoveButton b(c.side, c.inset, &host.root, c.frame, c.role);
        EXPECT_EQ(b.size(), QSize(c.side, c.side));
        EXPECT_EQ(b.minimumSize(), b.maximumSize());
        EXPECT_EQ(b.accessibleName(), QString::fromLatin1(c.name));
        EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
        const QImage img = render(b);
        // The most opaque pixel is the cross's.
        QColor strongest(Qt::transparent);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).alpha() > strongest.alpha())
                    strongest = img.pixelColor(x, y);
        EXPECT_GT(strongest.alpha(), 128) << c.name; // an antialiased stroke: over half covered at its core
        EXPECT_TRUE(near(strongest, c.cross)) << c.name << " " << strongest.name().toStdString();
        // The top edge's middle: only a frame reaches there, never the cross.
        const QColor between = img.pixelColor(c.side / 2, 0);
        EXPECT_EQ(between.alpha() > 0, c.framed) << c.name;
    }
}
