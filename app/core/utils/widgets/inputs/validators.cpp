#include "core/utils/widgets/inputs/validators.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/extensions/hex_color_extension.h"

#include <QRegularExpression>

namespace tavrin::ui {

Validator Validators::email(const QWidget* context)
{
    const bool ar = Ctx::isAr(context);
    const QString required = ar ? QStringLiteral("مطلوب") : QStringLiteral("Required");
    const QString invalid = ar ? QStringLiteral("أدخل بريداً إلكترونياً صحيحاً") : QStringLiteral("Enter a valid email");
    return [required, invalid](const std::optional<QString>& v) -> std::optional<QString> {
        if (!v || v->isEmpty())
            return required;
        if (StringExtension::isValidEmail(*v))
            return std::nullopt;
        return invalid;
    };
}

Validator Validators::number(const QWidget* context)
{
    const bool ar = Ctx::isAr(context);
    const QString required = ar ? QStringLiteral("مطلوب") : QStringLiteral("Required");
    const QString invalid = ar ? QStringLiteral("أدخل رقماً صحيحاً") : QStringLiteral("Enter a valid number");
    return [required, invalid](const std::optional<QString>& v) -> std::optional<QString> {
        if (!v)
            return required;
        // An integer or a decimal; the empty text is no number.
        static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
        if (re.match(*v).hasMatch())
            return std::nullopt;
        return invalid;
    };
}

std::optional<Validator> Validators::getValidator(const QWidget* context, KeyboardKind kind)
{
    switch (kind) {
    case KeyboardKind::emailAddress:
        return email(context);
    case KeyboardKind::number:
        return number(context);
    default:
        return std::nullopt;
    }
}

} // namespace tavrin::ui
