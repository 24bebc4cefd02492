#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

namespace tavrin::ui {

struct TextRun {
    QString text;
    bool accent;
    bool operator==(const TextRun&) const = default;
};
// The runs of a two-tone heading: the highlight's first occurrence, else the last word.
[[nodiscard]] std::vector<TextRun> twoToneRuns(const QString& text, const std::optional<QString>& highlight);

class AppTwoToneHeading : public QWidget {
    Q_OBJECT
public:
    AppTwoToneHeading(const QString& text, const std::optional<QString>& highlight = {}, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TextRun> m_runs;
};

} // namespace tavrin::ui
