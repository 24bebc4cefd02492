#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

class QImage;
class QWidget;

namespace tavrin::testing {

// Windows narrower than this are the compact layouts.
inline constexpr int kArtifactCompactWidth = 920;

// One look of a screen: language, theme and window width.
struct Look {
    const char* lang = "en";
    bool dark = false;
    int width = 1280;
    [[nodiscard]] bool arabic() const;
    [[nodiscard]] bool compact() const { return width < kArtifactCompactWidth; }
    // en_light_wide, ar_dark_compact …
    [[nodiscard]] QString suffix() const;
};

// English and Arabic, light and dark, wide and compact: English comes before its Arabic twin.
[[nodiscard]] std::vector<Look> looks(int compactWidth = 600, int wideWidth = 1280);

// Registers the bundled fonts and makes them the application font, through the app's own start-up code.
void useAppFonts();

// Lays a top-level widget out at `size` off screen and lets posted layout requests run.
void layOut(QWidget& window, QSize size);
// Grows the window until every visible vertical scroll area in it shows its whole content.
void growToScrollContent(QWidget& window, int maxHeight = 20000);
// Renders the window to build/artifacts/<fileName>; returns the path, or an empty string on failure.
QString savePng(QWidget& window, const QString& fileName);

// What a picture can show, as checks that say why they fail.
// The window has `size`, its layout fills it, and the layout's minimum fits inside.
::testing::AssertionResult laidOutAt(const QWidget& window, QSize size);
// Every visible widget lies inside its parent and every visible label's or button's text fits it.
// Widgets for which `mayOverflow` is true (with everything inside them) are left out.
::testing::AssertionResult nothingClipped(const QWidget& root, const std::function<bool(const QWidget*)>& mayOverflow = {});
// Every visible widget's font resolves to Almarai or Poppins, and every emoji in a text is one the
// packaged colour emoji font draws (the one font the app relies on beside the bundled ones).
::testing::AssertionResult usesBundledFonts(const QWidget& root);

// The relative luminance of a colour, and the contrast ratio of two (1 to 21), as WCAG reckons them.
[[nodiscard]] double relativeLuminance(const QColor& c);
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// Every text the window paints stands out from what is behind it in `picture` (the window's grab):
// at least 4.5 : 1, or 3 : 1 for large text (24 px, or 18.66 px bold). The texts are recorded as the
// window paints, with the colour each is drawn in, so painted controls count as labels do.
::testing::AssertionResult textContrasts(QWidget& window, const QImage& picture);
// The page of a picture in a dark look is dark: the colour along its edges, the colour that covers
// most of it, and the background a large widget (a sheet's body, a pane) shows around its children.
// A light page is one black text would stand out on better than white text.
::testing::AssertionResult darkPage(const QWidget& window, const QImage& picture);

// Where the texts and buttons of a rendered window sit, kept to compare English with Arabic.
struct Placement {
    struct Item {
        QString className;
        QRect rect; // in window coordinates; a label's text, not the whole label
        bool text = false;
    };
    int width = 0;
    bool rightToLeft = false;
    std::vector<Item> items; // every visible descendant, in tree order
    // From the window's left and right edges to the nearest visible widget that holds no other
    // (what the layouts place: the content's margins). Negative where one runs past the edge.
    int leftMargin = 0;
    int rightMargin = 0;
    QString leftmost, rightmost; // the widgets that set them, for a reader to find them
};
[[nodiscard]] Placement placementOf(const QWidget& window);
// The Arabic window runs right to left and the leading texts of English sit on the other side.
::testing::AssertionResult mirrors(const Placement& english, const Placement& arabic);
// The Arabic content keeps English's start margin on its own start side: its right margin is
// English's left one (within two pixels). The end margins follow the texts' lengths and are not held.
::testing::AssertionResult marginsMirror(const Placement& english, const Placement& arabic);

// How the Arabic picture is held against the English one.
enum class Mirror {
    leadingSide,   // what sits on the left in English sits on the right in Arabic
    directionOnly, // centred screens: only the window's direction can tell
    none,          // one language only
};

struct ArtifactOptions {
    int height = 0;                  // 0: the content's own height at the look's width
    bool wholeScrollContent = false; // grow until scroll areas show everything, instead of cutting at `height`
    Mirror mirror = Mirror::leadingSide; // Arabic against English at the same theme and width
    bool clipping = true;
    std::function<bool(const QWidget*)> mayOverflow; // widgets that overflow their parent on purpose
};

// Looks of one fixed height, the content placed by hand inside.
[[nodiscard]] inline ArtifactOptions atHeight(int height)
{
    ArtifactOptions o;
    o.height = height;
    return o;
}

// Writes the looks of one screen as build/artifacts/<screen>_<look>.png and checks each picture:
// laid out at its size, the bundled fonts, nothing clipped, every text in contrast with what is
// behind it, a dark page in a dark look, and in Arabic the mirror of English, margins included.
class ArtifactWriter {
public:
    explicit ArtifactWriter(QString screen, ArtifactOptions options = {});
    // Lays the window out at the look's width, renders and checks it; returns the file's path.
    QString capture(QWidget& window, const Look& look);
    [[nodiscard]] const ArtifactOptions& options() const { return m_options; }

private:
    QString m_screen;
    ArtifactOptions m_options;
    std::map<std::pair<bool, int>, Placement> m_english;
};

} // namespace tavrin::testing
