#pragma once

#include "core/media/plugin/qt_media_backend.h"

#include <QObject>

namespace tavrin::media {

// The one class of libAppMedia.so: the media stack as a Qt plugin.
class MediaPlugin final : public QObject, public QtMediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRIN_MEDIA_BACKEND_IID)
    Q_INTERFACES(tavrin::media::MediaBackend)
};

} // namespace tavrin::media
