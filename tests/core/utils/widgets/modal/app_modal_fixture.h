#pragma once

#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin::ui::testing::modal {

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override { AppMotion::setAnimationsDisabled(true); }
    void TearDown() override { AppMotion::setAnimationsDisabled(false); }
    QWidget* window(int w, int h = 800)
    {
        m_win = std::make_unique<QWidget>();
        m_win->resize(w, h);
        m_win->show();
        QApplication::processEvents();
        return m_win.get();
    }
    static ModalShape shapeOf(ModalRoute* r) { return ModalShape(r->property("modalShape").toInt()); }
    std::unique_ptr<QWidget> m_win;
};

} // namespace tavrin::ui::testing::modal
