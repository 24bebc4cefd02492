#pragma once

#include "features/landing/view/module_panels.h"

#include <QWidget>

namespace tavrin::landing {

// The wide landing of a shared store device: a greeting, the tenant's welcome and the module cards.
class StoreLandingView : public QWidget {
    Q_OBJECT
public:
    StoreLandingView(const QString& greeting, const QString& tenantName, const QList<LandingModuleDef>& modules, bool isLoading,
                     QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* m_card;
    QWidget* m_shapes;
    QWidget* m_grid;
};

} // namespace tavrin::landing
