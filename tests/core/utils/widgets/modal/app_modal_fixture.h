/*
 * Gives the modal tests a shown host window with a kit environment attached, and a reader for the
 * shape a route carries as a dynamic property.
 */
#pragma once

#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin::ui::testing::modal {

class ModalTest : public ::testing::Test {
protected:
    // Motion is reduced by default; a test that watches an exit animation turns it back on.
    void SetUp() override { env.setReduceMotion(true); }
    QWidget* window(int w, int h = 800)
    {
        // Replacing m_win destroys the previous window, so pointers from an earlier call to
        // window() dangle afterwards.
        m_win = std::make_unique<QWidget>();
        setKitEnv(m_win.get(), &env);
        m_win->resize(w, h);
        m_win->show();
        QApplication::processEvents();
        return m_win.get();
    }
    static ModalShape shapeOf(ModalRoute* r) { return ModalShape(r->property("modalShape").toInt()); }
    // Declared before m_win so that it is destroyed after it: the window was given this object's
    // address.
    KitEnvironment env;
    std::unique_ptr<QWidget> m_win;
};

} // namespace tavrin::ui::testing::modal
