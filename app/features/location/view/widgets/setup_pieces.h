#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class TextController;
} // namespace tavrin::ui

namespace tavrin::location {

// The wizard's accent: a selected card, the primary button, the step chips.
inline const QColor kSetupAccent = QColor::fromRgba(0xFF2A82D5);
// Windows at least this wide get the wide layout.
inline constexpr int kSetupWideWidth = 920;

// The line drawings of the binding screens.
enum class SetupGlyph {
    building, gearCycle, mapPin, device, person, twoPersons, group, magnifier, info, checkCircle, warning,
    refresh, chevronDown, close, pencil
};
void paintSetupGlyph(QPainter& p, SetupGlyph glyph, const QRectF& box, const QColor& color, double stroke = 1.8);

// A glyph of a fixed size in one colour.
class SetupGlyphView : public QWidget {
    Q_OBJECT
public:
    SetupGlyphView(SetupGlyph glyph, double size, QColor color, QWidget* parent = nullptr);
    void setColor(const QColor& c);
    [[nodiscard]] SetupGlyph glyph() const { return m_glyph; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SetupGlyph m_glyph;
    double m_size;
    QColor m_color;
};

// The set-up's success mark: an 84 circle of the brand colour at 12 % with a 3 ring of it at
// 40 %, holding a check-in-circle of 40 in the brand colour.
class SetupSuccessMark : public QWidget {
    Q_OBJECT
public:
    explicit SetupSuccessMark(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {84, 84}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A glyph drawn before a button's label (the kit's buttons take only the kit's own icons).
void addLeadingGlyph(ui::AppActionButton* button, SetupGlyph glyph, QColor color);

// Items side by side, wrapping to the next row when the width runs out (the registered
// devices' chips).
class SetupFlowLayout : public QLayout {
public:
    SetupFlowLayout(QWidget* parent, int hSpacing, int vSpacing);
    ~SetupFlowLayout() override;
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> m_items;
    int m_h, m_v;
};

// The language of the nearest kit environment.
[[nodiscard]] bool setupArabic(const QWidget* context);
[[nodiscard]] inline QString langCode(const QWidget* context) { return setupArabic(context) ? "ar" : "en"; }

// A label in a text role of the theme, wrapping, in `color` (the on-surface colour when invalid).
[[nodiscard]] QLabel* setupLabel(const QString& text, ui::TextRole role, QWidget* context, QColor color = {},
                                 int weight = -1, bool wrap = true);

enum class SetupStepId { tenant, userType, location, device };
inline constexpr int kSetupStepCount = 4;

struct SetupStepInfo {
    QString title;
    SetupGlyph glyph;
};
[[nodiscard]] SetupStepInfo setupStepInfo(SetupStepId id, bool arabic);

// The four steps as a stepper: done before the current one, active, pending after.
class SetupRail : public QWidget {
    Q_OBJECT
public:
    SetupRail(int current, Qt::Orientation axis, QWidget* parent = nullptr);
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_current;
    Qt::Orientation m_axis;
};

// Horizontal rail with 8 above and below.
[[nodiscard]] QWidget* setupMobileRail(int current, QWidget* parent);
// Vertical rail inside its own scroll view.
[[nodiscard]] QWidget* setupVerticalRail(int current, QWidget* parent);

// Previous and Next (or Submit) of a wizard.
class SetupNavBar : public QWidget {
    Q_OBJECT
public:
    struct Values {
        int step = 0;
        bool busy = false;
        bool canAdvance = false;
        bool summary = false;
        bool compact = false;
    };
    SetupNavBar(Values values, std::function<void()> onBack, std::function<void()> onNext, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppActionButton* backButton() const { return m_back; }
    [[nodiscard]] ui::AppActionButton* nextButton() const { return m_next; }

private:
    ui::AppActionButton* m_back = nullptr;
    ui::AppActionButton* m_next = nullptr;
};

// "FIRST-TIME SETUP", the heading and the note of the wide layout's side panel.
[[nodiscard]] QWidget* setupSidebarHeader(QWidget* parent);

// A 38 x 38 rounded square with initials.
class SetupMonogram : public QWidget {
    Q_OBJECT
public:
    explicit SetupMonogram(QString initials, QWidget* parent = nullptr);
    [[nodiscard]] const QString& initials() const { return m_initials; }
    [[nodiscard]] QSize sizeHint() const override { return {38, 38}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_initials;
};

// A 38 x 38 rounded square with a glyph; the accent tints it with the brand colour.
class SetupIconCircle : public QWidget {
    Q_OBJECT
public:
    SetupIconCircle(SetupGlyph glyph, bool accent = false, QWidget* parent = nullptr);
    [[nodiscard]] bool accented() const { return m_accent; }
    [[nodiscard]] SetupGlyph glyph() const { return m_glyph; }
    [[nodiscard]] QSize sizeHint() const override { return {38, 38}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SetupGlyph m_glyph;
    bool m_accent;
};

// Leading piece, the label in capitals above the value, and an optional trailing tag.
class SetupSummaryRow : public QWidget {
    Q_OBJECT
public:
    SetupSummaryRow(QWidget* leading, const QString& label, const QString& value, QWidget* trailing = nullptr,
                    QWidget* parent = nullptr);
    [[nodiscard]] QString value() const;

private:
    QLabel* m_value;
};

// The rows in a thin rounded outline.
class SetupSummaryCard : public QWidget {
    Q_OBJECT
public:
    SetupSummaryCard(const QList<QWidget*>& rows, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A centred spinner in a box of a fixed height (120 for a first page, 48 for more).
[[nodiscard]] QWidget* setupSectionLoading(int height, QWidget* parent);
// "Load more" with a downward chevron.
[[nodiscard]] QWidget* setupLoadMoreButton(std::function<void()> onTap, QWidget* parent);
// The error banner of a paged section with its retry link.
[[nodiscard]] QWidget* setupSectionError(const QString& message, std::function<void()> onRetry, const QString& retryLabel,
                                         QWidget* parent);

// A selectable card of the wizard: a glyph or a tenant logo, a title and an explanation.
class SetupChoiceCard : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString subtitle;
        std::optional<SetupGlyph> glyph;  // a glyph card
        QString initials;                 // a tenant card: the monogram in place of a missing logo
        std::optional<QString> logoUrl;
        bool horizontal = false; // row form: glyph at the start, the texts beside it
    };
    SetupChoiceCard(Content content, bool selected, std::function<void()> onTap, bool compact, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] bool showsMonogram() const { return m_monogram != nullptr; }
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_selected;
    std::function<void()> m_onTap;
    QString m_title;
    QWidget* m_monogram = nullptr;
};

// Cards in a grid of tiles at most `maxTileWidth` wide at `aspect`, 16 apart, with the loading
// or load-more footer.
class SetupChoiceGrid : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double aspect = 1.0;
        int maxTileWidth = 250;
        bool loadingMore = false;
        bool hasMore = false;
        std::function<void()> onLoadMore;
    };
    SetupChoiceGrid(QList<QWidget*> cards, Options options, QWidget* parent = nullptr);
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] bool hasFooter() const { return m_footer != nullptr; }
    [[nodiscard]] QWidget* footer() const { return m_footer; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    QList<QWidget*> m_cards;
    Options m_options;
    QWidget* m_footer = nullptr;
};

// A step's chip, its two-tone heading and the explanation.
[[nodiscard]] QWidget* setupStepIntro(const QString& chip, const QString& heading, const QString& explanation,
                                      QWidget* parent);

// "Device Name" (required), the field with the device glyph and the error text under it.
class DeviceNameField : public QWidget {
    Q_OBJECT
public:
    DeviceNameField(ui::TextController* controller, std::function<void()> onChanged, std::optional<QString> error,
                    QWidget* parent = nullptr);
    [[nodiscard]] ui::AppInput* input() const { return m_input; }
    [[nodiscard]] std::optional<QString> errorText() const { return m_error; }
    void setError(std::optional<QString> error);

private:
    ui::AppInput* m_input;
    SetupGlyphView* m_prefix;
    std::optional<QString> m_error;
};

} // namespace tavrin::location
