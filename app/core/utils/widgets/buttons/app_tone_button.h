#pragma once

#include "core/utils/widgets/common/action_glyphs.h"

#include <QColor>
#include <QPushButton>

#include <optional>

namespace tavrin::ui {

class Loop;
class Tween;

// A button of one tone, filled or outlined, with an optional glyph before its text; `loading`
// puts a spinner in the glyph's place. A change between enabled and disabled can ease, and a
// rebuilt button can carry on the change its predecessor began. It draws itself at a fixed
// height, so the theme's style sheet does not reach it.
class AppToneButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { filled, outlined };
    AppToneButton(const QString& text, Kind kind, QColor tone, std::optional<ActionGlyph> glyph, int height,
                  QWidget* parent = nullptr);
    // The spinner turns while shown (it rests with motion reduced).
    void setLoading(bool loading);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // From now on a change between enabled and disabled eases over `ms`.
    void easeChanges(int ms);
    // Eases from the enabled or disabled look into the current one (a rebuilt button);
    // `since` (a time of the kit clock) carries on a change its predecessor began.
    void animateFrom(bool wasEnabled, std::optional<qint64> since = std::nullopt);
    // 1 fully enabled, 0 fully disabled, in between while changing.
    [[nodiscard]] double enabledShare() const;
    [[nodiscard]] Tween* change() const { return m_change; }
    [[nodiscard]] Loop* spinner() const { return m_spin; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Kind m_kind;
    QColor m_tone;
    std::optional<ActionGlyph> m_glyph;
    bool m_loading = false;
    int m_height;
    Tween* m_change = nullptr;
    double m_fromShare = 1;
    Loop* m_spin = nullptr;
};

} // namespace tavrin::ui
