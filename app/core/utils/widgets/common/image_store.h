#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavrin::ui {

// An image store of the app's cache (tenant logos, item pictures): loads `url` under `key` and
// answers once on the UI thread, with no image on failure. Provided by the bootstrap.
class ImageStore {
public:
    virtual ~ImageStore() = default;
    virtual void load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done) = 0;
};

} // namespace tavrin::ui
