#pragma once

#include "core/failures/failure.h"

#include <QString>

namespace tavrin::printing {

// The embedded Almarai and Poppins faces for drawn documents, registered once from the
// application's font resources (":/fonts/..."), without any widget machinery.
class PdfFonts {
public:
    // An unreadable asset is a local failure naming the file.
    [[nodiscard]] static Result<void> ensureLoaded();
    static inline const QString kArabic = QStringLiteral("Almarai");
    static inline const QString kLatin = QStringLiteral("Poppins");
};

} // namespace tavrin::printing
