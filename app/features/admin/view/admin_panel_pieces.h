#pragma once

#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/admin/domain/admin_section.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::admin {

// A section's content as the composition builds it: the working sections come from the location
// feature, which sets the breadcrumb's crumbs as its view changes. None for a section it lacks.
using CrumbSink = std::function<void(QStringList)>;
using AdminSectionContent = std::function<QWidget*(AdminSection, CrumbSink, QWidget* parent)>;

[[nodiscard]] bool adminArabic(const QWidget* context);

// A tone-coded pill with a glyph; in a compact window only the glyph shows, the label stays
// its tooltip.
class AdminPill : public QWidget {
    Q_OBJECT
public:
    AdminPill(ui::KavBadgeTone tone, ui::Glyph glyph, const QString& label, bool compact, std::function<void()> onTap = {},
              QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool iconOnly() const { return m_compact; }
    [[nodiscard]] QSize sizeHint() const override;
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    ui::KavBadgeTone m_tone;
    ui::Glyph m_glyph;
    QString m_label;
    bool m_compact;
    std::function<void()> m_onTap;
};

// "Admin mode": no action.
[[nodiscard]] AdminPill* adminModePill(bool compact, QWidget* parent);
// "Exit admin": calls `onTap`.
[[nodiscard]] AdminPill* exitAdminPill(bool compact, std::function<void()> onTap, QWidget* parent);

// Gear, "Admin settings", then a chevron before each crumb; the last crumb stands out.
class AdminBreadcrumb : public QWidget {
    Q_OBJECT
public:
    explicit AdminBreadcrumb(QStringList crumbs, QWidget* parent = nullptr);
    void setCrumbs(QStringList crumbs);
    [[nodiscard]] const QStringList& crumbs() const { return m_crumbs; }
    // The root and the crumbs as shown.
    [[nodiscard]] QStringList shownTexts() const;

private:
    void rebuild();
    QStringList m_crumbs;
};

// The sections grouped by category: a rail with the selection marked, or cards.
class AdminSectionList : public QWidget {
    Q_OBJECT
public:
    AdminSectionList(std::function<void(AdminSection)> onSelect, std::optional<AdminSection> selected, bool rail,
                     QWidget* parent = nullptr);
    [[nodiscard]] QStringList headers() const { return m_headers; }
    [[nodiscard]] QList<QWidget*> entries() const { return m_entries; }
    // The entry of a section (its "section" property holds the section).
    [[nodiscard]] QWidget* entryFor(AdminSection s) const;

private:
    QStringList m_headers;
    QList<QWidget*> m_entries;
};

// One section: the working ones from the composition, the others a placeholder.
class AdminSectionDetail : public QWidget {
    Q_OBJECT
public:
    AdminSectionDetail(AdminSection section, const AdminSectionContent& content, QWidget* parent = nullptr);
    [[nodiscard]] AdminBreadcrumb* breadcrumb() const { return m_crumbs; }
    [[nodiscard]] bool isPlaceholder() const { return m_placeholder; }
    [[nodiscard]] QWidget* content() const { return m_content; }

private:
    AdminBreadcrumb* m_crumbs;
    QWidget* m_content = nullptr;
    bool m_placeholder = false;
};

} // namespace tavrin::admin
