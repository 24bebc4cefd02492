#pragma once

#include <QString>

#include <expected>

namespace tavrin::pos {

// The embedded Almarai and Poppins faces for drawn documents, registered once from the
// application's font resources (":/fonts/..."), without any widget machinery.
class PdfFonts {
public:
    // The family names; an unreadable asset is an error naming the file.
    [[nodiscard]] static std::expected<void, QString> ensureLoaded();
    static inline const QString kArabic = QStringLiteral("Almarai");
    static inline const QString kLatin = QStringLiteral("Poppins");
};

} // namespace tavrin::pos
