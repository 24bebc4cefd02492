#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QWidget>
#include <optional>

namespace tavrin::dynamic_form::testing {

using ui::KitEnvironment;
using ui::setKitEnv;

inline DynamicFilterOption opt(const QVariant& v, const QString& en, std::optional<QString> ar = std::nullopt)
{
    return {v, en, ar, std::nullopt};
}

inline DynamicFilterField selectField(const QString& key, int n, bool multiple = false)
{
    DynamicFilterField f;
    f.key = key;
    f.labels = {{"en", "Status"}, {"ar", "الحالة"}};
    f.input = DynamicFilterInput::select;
    f.multiple = multiple;
    for (int i = 1; i <= n; ++i)
        f.options.append(opt(QStringLiteral("s%1").arg(i), QStringLiteral("Status %1").arg(i), QStringLiteral("حالة %1").arg(i)));
    return f;
}

struct Host {
    KitEnvironment env;
    QWidget window;
    Host()
    {
        setKitEnv(&window, &env);
        window.resize(800, 900);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
};

} // namespace tavrin::dynamic_form::testing
