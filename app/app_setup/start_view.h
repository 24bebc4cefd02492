#pragma once

#include "app_setup/composition_root.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace tavrin {

class SettingsScope;

// What the launch shows until the root view with the router takes its place: the product name
// and its line, in the saved language and direction. It keeps the composition alive.
class StartView final : public QWidget {
    Q_OBJECT
public:
    explicit StartView(CompositionResult composition, QWidget* parent = nullptr);
    ~StartView() override;

    [[nodiscard]] SettingsScope* settingsScope() const { return m_scope; }

private:
    void applyLocale();

    CompositionResult m_composition;
    SettingsScope* m_scope = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
};

} // namespace tavrin
