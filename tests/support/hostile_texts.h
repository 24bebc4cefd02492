#pragma once
// A backend whose every shown text carries markup, and the check that the screens draw it as its
// characters: a label reading it as markup would show a picture of the computer's own and bold
// text, and a picture of a pipe or a device would hang the screen.

#include "support/fake_backend/fake_backend.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>

namespace tavrin::testing {

// A local picture that does not exist: a label drawing markup asks for it, and shows nothing.
inline const QString kHostileMarkup = QStringLiteral("<img src=\"file:///nonexistent/tavrin-probe.png\"><b>x</b>");
inline const QString kHostileMark = QStringLiteral("<b>x</b>");

// Keys whose values the app reads rather than shows (ids, times, links, codes, tokens, states
// it branches on): left as they are, so the answers still decode and the screens fill.
inline bool readNotShown(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral(
        "(^|_)(id|ids|uuid|at|date|dates|time|times|on|url|urls|link|links|path|token|type|types|status|mode|code|codes|"
        "color|colour|key|keys|icon|email|phone|mobile|image|images|logo|avatar|photo|slug|currency|lang|locale|method|kind|"
        "sku|barcode|domain|subdomain|tenant|host|channel|event|hash|version|password|otp|pin|cursor|format|extension|mime|"
        "file|permission|permissions|role|roles|action|actions|opt|field|value|values|signature|secret|number|reference|"
        "priority|direction|operator|filter|filters|sort|order_by|unit|tax|price|amount|total|quantity|qty|count|latitude|"
        "longitude|lat|lng)$"),
        QRegularExpression::CaseInsensitiveOption);
    // The device's name is the one the person typed, echoed back.
    return pattern.match(key).hasMatch() || key == QLatin1String("device_name");
}

// Texts that are not words: numbers, dates and times, addresses, colours.
inline bool looksLikeData(const QString& s)
{
    static const QRegularExpression data(QStringLiteral(
        "^\\s*(-?[0-9][0-9.,:\\-+ ]*|[0-9]{4}-[0-9]{2}-[0-9]{2}.*|#[0-9a-fA-F]{3,8}|[^ ]+@[^ ]+|[a-z]+:.*|/.*)\\s*$"));
    return s.isEmpty() || data.match(s).hasMatch();
}

inline QJsonValue withMarkup(const QJsonValue& value, const QString& key)
{
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = withMarkup(it.value(), it.key());
        return o;
    }
    if (value.isArray()) {
        // Lists of bare texts are names the app matches (permissions, codes); lists of objects go on.
        QJsonArray a = value.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            if (it->isObject() || it->isArray())
                *it = withMarkup(*it, key);
        return a;
    }
    if (value.isString() && !readNotShown(key) && !looksLikeData(value.toString()))
        return value.toString() + kHostileMarkup;
    return value;
}

// For FakeBackend::setAnswerFilter: every JSON answer with the markup after each shown text.
inline void hostileAnswers(const RecordedRequest&, FakeResponse& response)
{
    if (!response.contentType.contains("json"))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    if (doc.isObject())
        response.body = QJsonDocument(withMarkup(doc.object(), {}).toObject()).toJson(QJsonDocument::Compact);
    else if (doc.isArray())
        response.body = QJsonDocument(withMarkup(doc.array(), {}).toArray()).toJson(QJsonDocument::Compact);
}

// The shown labels that hold the markup, and among them those that would draw it. A label the
// product writes markup into escapes the data, so it holds "&lt;b&gt;" and not the markup.
struct MarkupOnScreen {
    QStringList holding;
    QStringList drawing;
};

inline MarkupOnScreen markupOnScreen()
{
    MarkupOnScreen out;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || !label->isVisible() || !label->text().contains(kHostileMark))
            continue;
        const QString where = QString::fromLatin1(label->metaObject()->className()) + QLatin1Char('#') + label->objectName()
            + QStringLiteral(" in ") + (label->parentWidget() ? QString::fromLatin1(label->parentWidget()->metaObject()->className()) : QString())
            + QStringLiteral(": ") + label->text().left(60);
        out.holding << where;
        if (label->textFormat() != Qt::PlainText)
            out.drawing << where;
    }
    return out;
}

} // namespace tavrin::testing
