#pragma once

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/app_small_display.h"

#include <QPointer>

namespace tavrin {

class NamedFileCache;
class SettingsScope;

// The kit's view of the settings scope: its saved theme mode and language, none while unset
// or once the scope is gone.
class SettingsScopeUiSource final : public ui::UiSettingsSource {
public:
    explicit SettingsScopeUiSource(SettingsScope* scope) : m_scope(scope) {}
    [[nodiscard]] std::optional<ui::ThemeModeSetting> themeMode() const override;
    [[nodiscard]] std::optional<QString> languageCode() const override;

private:
    QPointer<SettingsScope> m_scope;
};

// The kit's pictures from one of the app's file caches: the stored file, else downloaded, then
// decoded off the UI thread. The cache must outlive the loads it was asked for.
class CachedImageStore final : public ui::ImageStore {
public:
    explicit CachedImageStore(NamedFileCache& cache) : m_cache(&cache) {}
    void load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done) override;

private:
    NamedFileCache* m_cache;
};

// Puts the tenant-logo and item-picture caches behind the kit's image widgets.
void installAppImageStores();

} // namespace tavrin
