/*
 * Builds a column of optional header, body and optional action bar once, in the constructor, from
 * the options it is given. Adding the caller's widgets to the layouts hands them to the shell's
 * widget tree, so they are deleted with it. After construction only the onClose option is still
 * read, by close_(), which the built-in close button calls; changing the other stored options
 * later would not alter the shell.
 */
#include "core/utils/widgets/modal/app_modal_shell.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

// ---- shell ----

AppModalShell::AppModalShell(QWidget* child, ModalShellOptions o, QWidget* parent) : QWidget(parent), m_opts(std::move(o))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The close button alone is reason enough for a header, so a shell with default options has
    // one.
    const bool any = !m_opts.title.isEmpty() || !m_opts.subtitle.isEmpty() || m_opts.leading || m_opts.icon || m_opts.trailing;
    if (any || m_opts.showClose) {
        struct Header : QWidget {
            void paintEvent(QPaintEvent*) override
            {
                QPainter p(this);
                p.fillRect(QRectF(0, height() - 1, width(), 1), withOpacity(themeOf(this).scheme.outlineVariant, 0.4));
            }
        };
        auto* h = new Header;
        m_header = h;
        auto* row = new QHBoxLayout(h);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(0);
        // A leading widget wins over the icon; the tile is built only when there is none.
        if (m_opts.leading) {
            row->addWidget(m_opts.leading);
            row->addSpacing(8);
        } else if (m_opts.icon) {
            struct IconTile : QWidget {
                AppIcon icon;
                void paintEvent(QPaintEvent*) override
                {
                    const ColorScheme& s = themeOf(this).scheme;
                    QPainter p(this);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(Qt::NoPen);
                    p.setBrush(withOpacity(s.primary, 0.2));
                    // A faint copy one pixel lower shows as a rim under the tile, which is why the
                    // tile is 37 high for a 35 square.
                    p.drawRoundedRect(QRectF(0, 1, 35, 35), 12, 12);
                    QLinearGradient g(0, 0, 35, 35);
                    g.setColorAt(0, s.primary);
                    g.setColorAt(1, s.inversePrimary.isValid() ? s.inversePrimary : s.onPrimary);
                    p.setBrush(g);
                    p.drawRoundedRect(QRectF(0, 0, 35, 35), 12, 12);
                    // Centred in the square: (35 - 18) / 2 = 8.5.
                    paintIcon(p, icon, QRectF(8.5, 8.5, 18, 18), Qt::white);
                }
            };
            auto* tile = new IconTile;
            tile->icon = *m_opts.icon;
            tile->setFixedSize(35, 37);
            row->addWidget(tile);
            row->addSpacing(8);
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        if (!m_opts.title.isEmpty()) {
            auto* tl = new ThemedLabel(m_opts.title, [](const Theme& t) { return t.style(TextRole::labelLarge).withWeight(800); },
                                       [](const Theme& t) { return t.scheme.onSurface; });
            tl->setWordWrap(true);
            // Room for two lines, measured once from the label's font at this point; a line
            // spacing of 20 caps the title at 40 and longer text is cut off.
            tl->setMaximumHeight(QFontMetrics(tl->font()).lineSpacing() * 2);
            texts->addWidget(tl);
        }
        if (!m_opts.subtitle.isEmpty()) {
            auto* sl = new ThemedLabel(m_opts.subtitle, [](const Theme& t) { return t.style(TextRole::labelMedium); },
                                       [](const Theme& t) { return t.scheme.onSurfaceVariant; });
            sl->setWordWrap(true);
            sl->setMaximumHeight(QFontMetrics(sl->font()).lineSpacing() * 2);
            texts->addWidget(sl);
        }
        // The stretch is kept even with no title or subtitle, so the trailing widget or close
        // button stays at the far end.
        row->addLayout(texts, 1);
        // A trailing widget takes the place of the close button even when showClose is set, and
        // closeControl() then returns null.
        if (m_opts.trailing) {
            row->addWidget(m_opts.trailing);
        } else if (m_opts.showClose) {
            auto* c = new AppToolbarIconButton(AppIcon::close, QStringLiteral("Close"), themeOf(parent).scheme.onSurfaceVariant);
            c->setOnTap([this] { close_(); });
            m_close = c;
            row->addWidget(c);
        }
        col->addWidget(h);
    }
    auto* bodyBox = new QWidget;
    auto* bl = new QVBoxLayout(bodyBox);
    const DirectionalInsets pad = m_opts.bodyPadding.value_or(DirectionalInsets{16, 16, 16, 20});
    // Resolved for the layout direction at construction; a later change of direction does not move
    // these margins.
    bl->setContentsMargins(pad.resolveRounded(layoutDirection()));
    if (child)
        bl->addWidget(child);
    if (m_opts.scrollable) {
        auto* sa = new QScrollArea;
        sa->setWidgetResizable(true);
        sa->setFrameShape(QFrame::NoFrame);
        // QScrollArea needs the widget's layout to be set before this call, so the body is filled
        // first. The scroll area owns the body from here on.
        sa->setWidget(bodyBox);
        // The shell paints its surface; a filled viewport would cover it in the style's own colour.
        sa->viewport()->setAutoFillBackground(false);
        bodyBox->setAutoFillBackground(false); // setWidget turns it on
        col->addWidget(sa, 1);
    } else {
        // With intrinsicBody the body gets no stretch and is not favoured for spare height. A
        // scrollable body ignores that option and stretches regardless.
        col->addWidget(bodyBox, m_opts.intrinsicBody ? 0 : 1);
    }
    if (!m_opts.actions.isEmpty()) {
        struct Bar : QWidget {
            bool divider = true;
            void paintEvent(QPaintEvent*) override
            {
                if (!divider)
                    return;
                QPainter p(this);
                p.fillRect(QRectF(0, 0, width(), 1), withOpacity(themeOf(this).scheme.outlineVariant, 0.4));
            }
        };
        auto* bar = new Bar;
        bar->divider = m_opts.actionsDivider;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(8);
        // The empty stretch in front pushes the actions to the end of the row; without it, in fill
        // mode, they share the width.
        if (!m_opts.actionsFill)
            row->addStretch(1);
        for (QWidget* a : m_opts.actions)
            row->addWidget(a, m_opts.actionsFill ? 1 : 0);
        m_actions = bar;
        col->addWidget(bar);
    }
    // Maximum makes the size hint the upper limit, so the shell stays as tall as its content
    // instead of filling its host.
    if (!m_opts.expand)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void AppModalShell::close_()
{
    // A given callback replaces the pop entirely, so it has to close the modal itself if that is
    // wanted.
    if (m_opts.onClose) {
        m_opts.onClose();
        return;
    }
    ModalNavigator* nav = ModalNavigator::of(this);
    if (nav->canPop())
        nav->pop();
}

} // namespace tavrin::ui
