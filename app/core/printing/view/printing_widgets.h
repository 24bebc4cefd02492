#pragma once

#include "core/printing/domain/printing_vocabulary.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace tavrin::printing {

// The active language's text of a pair.

// How a connection type shows: "Built-in", "System", "Network", else "USB".
[[nodiscard]] QString connectionLabel(const QString& connectionType);
[[nodiscard]] ui::AppIcon connectionIcon(const QString& connectionType);
// The name, " · " and the connection label.
[[nodiscard]] QString printerCaption(const QString& name, const QString& connectionType);
// The paper labels joined by " · ".
[[nodiscard]] QString paperLabels(const std::vector<PaperFormat>& papers);

// A rounded square holding one icon; highlighted in the primary colour.
class PrinterIconBox final : public QWidget {
    Q_OBJECT
public:
    PrinterIconBox(const ui::Theme& theme, ui::AppIcon icon, bool highlighted = false, int size = 40,
                   QWidget* parent = nullptr);
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] bool highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Theme m_theme;
    ui::AppIcon m_icon;
    bool m_highlighted;
};

// An on/off switch that slides its knob to the reading direction's end when on.
class PrinterSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrinterSwitch(const ui::Theme& theme, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Theme m_theme;
};

// An error-tinted line with an icon and a message of at most two lines.
class PrinterNoteBanner final : public QWidget {
    Q_OBJECT
public:
    PrinterNoteBanner(const ui::Theme& theme, const QString& message, QWidget* parent = nullptr);
    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Theme m_theme;
    QLabel* m_text;
};

// One printer line: icon box, bold title over a caption, the paper chip, rename and remove.
class PrinterRow final : public QWidget {
    Q_OBJECT
public:
    struct Spec {
        QString title;
        QString caption;
        std::vector<PaperFormat> papers;
        ui::AppIcon icon = ui::AppIcon::printer;
        std::function<void()> onRename;
        std::function<void()> onRemove; // no remove button without it
    };
    PrinterRow(const ui::Theme& theme, Spec spec, QWidget* parent = nullptr);
    [[nodiscard]] const Spec& spec() const { return m_spec; }
    [[nodiscard]] QAbstractButton* renameButton() const { return m_rename; }
    [[nodiscard]] QAbstractButton* removeButton() const { return m_remove; }
    [[nodiscard]] QWidget* paperChip() const { return m_chip; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Theme m_theme;
    Spec m_spec;
    QAbstractButton* m_rename = nullptr;
    QAbstractButton* m_remove = nullptr;
    QWidget* m_chip = nullptr;
};

// A one-line label that cuts its text with an ellipsis instead of growing.
class ElidedLabel final : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    ui::TextStyle m_style;
    QColor m_color;
};

// One printer of a list, tapped to take it: the icon box, its title over its caption, and what
// trails them. A choice (the settings' list of found printers) carries a radio marker, a check in
// a primary frame when it is this device's printer; an entry (the print picker) carries the
// "Default" badge on the system's default printer and a forward chevron on the others, and
// lightens under the mouse.
class PrinterTile final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { choice, entry };
    PrinterTile(const ui::Theme& theme, Kind kind, ui::AppIcon icon, QString title, const QString& caption, bool highlighted,
                QWidget* parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }
    // The chosen printer among choices, the default one among entries.
    [[nodiscard]] bool highlighted() const { return m_highlighted; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    ui::Theme m_theme;
    Kind m_kind;
    QString m_title;
    bool m_highlighted;
    QWidget* m_marker = nullptr;
};

// A wrapping label in a style and colour.
QLabel* wrappedLabel(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent = nullptr);

} // namespace tavrin::printing
